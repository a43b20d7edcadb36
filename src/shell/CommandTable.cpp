#include "shell/CommandTable.h"

#include <array>
#include <QHash>

namespace {

using K = CommandKind;
using namespace CommandFlag;

constexpr quint8 RadioItem = Radio | Checkable;
constexpr quint8 CheckedItem = Checked | Checkable;
constexpr quint8 CheckedRadio = Checked | Radio | Checkable;

// clang-format off
constexpr CommandRow kRows[] = {
    // ---- Main menu ----
    {K::Menu, {}, u"File1", u"&File", {}, u"Actions dealing with files", {}},
    {K::Item, u"File1", u"miNew", u"&New", u"Ctrl+N", u"Create a new Rich Text Format file", u"miNewClick"},
    {K::Item, u"File1", u"miNewText", u"N&ew (plain text)", u"Ctrl+Shift+N", u"Create a new plain text file (no formatting allowed)", u"miNewTextClick"},
    {K::Item, u"File1", u"miOpen", u"&Open...", u"Ctrl+O", u"Open one or more files", u"miOpenClick"},
    {K::Item, u"File1", u"miFav", u"&Recent/Favourites...", u"F2", u"Reopen recently edited files and/or favourite files", u"miFavClick"},
    {K::Item, u"File1", u"miAddToFav", u"Add to &Favourites", u"Ctrl+F2", u"Add the current file to your \"Favourites\" list", u"miAddToFavClick"},
    {K::Separator, u"File1"},
    {K::Item, u"File1", u"miSave", u"&Save", u"Ctrl+S", u"Save the current file", u"miSaveClick", Disabled},
    {K::Item, u"File1", u"miSaveAs", u"Save &As...", u"Ctrl+Shift+S", u"Save the current file with a new filename", u"miSaveAsClick"},
    {K::Item, u"File1", u"miSaveAll", u"Save A&ll Files", u"Ctrl+Shift+A", u"Save all open files", u"miSaveAllClick"},
    {K::Item, u"File1", u"miBackup", u"&Instant Backup", u"Ctrl+Shift+F12", u"Save a copy of all open files to the floppy disk (make sure one is inserted)", u"miBackupClick"},
    {K::Separator, u"File1"},
    {K::Item, u"File1", u"miClose", u"&Close File", u"Ctrl+Q", u"Close the current file", u"miCloseClick"},
    {K::Separator, u"File1"},
    {K::Item, u"File1", u"miPrint", u"&Print...", u"Ctrl+P", u"Print the current file", u"miPrintClick"},
    {K::Item, u"File1", u"miPrintMulti", u"Print &Multiple Files...", u"Ctrl+Shift+P", u"Print many or all of the currently open files", u"miPrintMultiClick"},
    {K::Separator, u"File1"},
    {K::Item, u"File1", u"miExit", u"E&xit Quillstone", u"Ctrl+Shift+X", u"Exit the program", u"miExitClick"},

    {K::Menu, {}, u"Mode1", u"&Mode", {}, u"Actions to change the writing mode", {}},
    {K::Item, u"Mode1", u"miNormal", u"&Normal", u"Ctrl+F5", u"For general use - fiction, articles, letter, etc.", u"miNormalClick", CheckedRadio},
    {K::Item, u"Mode1", u"miScreen", u"&Screenplay", u"Ctrl+F6", u"Enables use of special formatting with <Tab> key for screenplays", u"miScreenClick", RadioItem},
    {K::Item, u"Mode1", u"miPlay", u"Stage/Radio &Play", u"Ctrl+F7", u"Enables use of special formatting with <Tab> key for stage or radio plays", u"miPlayClick", RadioItem},
    {K::Item, u"Mode1", u"miProse", u"Pr&ose", u"Ctrl+F8", {}, u"miProseClick", RadioItem},

    {K::Menu, {}, u"Edit1", u"&Edit", {}, u"Actions to edit the text", {}},
    {K::Item, u"Edit1", u"miUndo", u"&Undo", u"Ctrl+Z", u"Undo the last change", u"miUndoClick", EditKey},
    {K::Item, u"Edit1", u"miRedo", u"&Redo", u"Ctrl+Shift+Z", u"Redo the last change (i.e. undo the undo)", u"miRedoClick", EditKey},
    {K::Separator, u"Edit1"},
    {K::Item, u"Edit1", u"miCut", u"Cu&t", u"Ctrl+X", u"Cut out the selected text and place it in the clipboard", u"miCutClick", Disabled | EditKey},
    {K::Item, u"Edit1", u"miCopy", u"&Copy", u"Ctrl+C", u"Copy the selected text to the clipboard", u"miCopyClick", Disabled | EditKey},
    {K::Item, u"Edit1", u"miPaste", u"&Paste", u"Ctrl+V", u"Paste the clipboard contents into the document at the cursor position", u"miPasteClick", EditKey},
    {K::Separator, u"Edit1"},
    {K::Item, u"Edit1", u"miSelectAll", u"Select &All", u"Ctrl+A", u"Select everything in the file", u"miSelectAllClick", EditKey},
    {K::Separator, u"Edit1"},
    {K::Submenu, u"Edit1", u"miCase", u"C&hange Case", {}, u"Change the case (small letters or capitals)", {}},
    {K::Item, u"miCase", u"miUpperCase", u"&UPPER CASE", u"Ctrl+VK_OEM_4", u"Convert the selected text to upper case (capitals)", u"miUpperCaseClick"},
    {K::Item, u"miCase", u"miLowerCase", u"&lower case", u"Ctrl+VK_OEM_6", u"Convert the selected text to lower case (small letters)", u"miLowerCaseClick"},
    {K::Separator, u"Edit1"},
    {K::Item, u"Edit1", u"miDate", u"Insert &Date", u"Ctrl+Alt+D", u"Insert today's date at the current cursor position", u"miDateClick"},
    {K::Item, u"Edit1", u"miInsertDoc", u"Insert &File...", {}, u"Insert the contents of a whole file at the current cursor position", u"miInsertDocClick"},

    {K::Menu, {}, u"Search1", u"&Search", {}, u"Actions to find and replace text", {}},
    {K::Item, u"Search1", u"miFind", u"&Find/Replace...", u"Ctrl+F", u"Find and replace text", u"miFindClick", Checkable},
    {K::Separator, u"Search1"},
    {K::Item, u"Search1", u"miFindNext", u"Find &Next", u"F3", u"Find the next occurence of the current search text", u"miFindNextClick"},
    {K::Item, u"Search1", u"miFindPrev", u"Find &Previous", u"Ctrl+F3", u"Find the previous occurence of the text specified in the \"Find\" tab", u"miFindPrevClick"},
    {K::Item, u"Search1", u"miFindCurrent", u"Find &Current", u"F4", u"Find the next occurrence of the word currently under the cursor", u"miFindCurrentClick"},
    {K::Separator, u"Search1"},
    {K::Item, u"Search1", u"miReplaceNext", u"&Replace Next", u"Ctrl+H", u"Replace the next occurrence", u"miReplaceNextClick"},

    {K::Menu, {}, u"View1", u"&View", {}, u"Actions that affect the display", {}},
    {K::Submenu, u"View1", u"miToolbars", u"&Toolbars", {}, {}, {}},
    {K::Item, u"miToolbars", u"miMainToolOnly", u"&Main Toolbar Only", {}, u"Show only the Main toolbar", u"miMainToolOnlyClick", RadioItem},
    {K::Item, u"miToolbars", u"miFormatToolOnly", u"&Format Toolbar Only", {}, u"Show only the Format toolbar", u"miFormatToolOnlyClick", RadioItem},
    {K::Item, u"miToolbars", u"miBothToolStack", u"&Both Toolbars, Stacked", {}, u"Show both toolbars, one on top of the other", u"miBothToolStackClick", CheckedRadio},
    {K::Item, u"miToolbars", u"miBothToolOne", u"Both Toolbars, &One Line", {}, u"Show both toolbars, side by side", u"miBothToolOneClick", RadioItem},
    {K::Item, u"miToolbars", u"miNoTool", u"&No Toolbars", {}, u"Don't show either toolbar", u"miNoToolClick", RadioItem},
    {K::Item, u"View1", u"miStatusBar", u"Status &Bar", {}, u"Switch the status bar at the bottom of the window on/off", u"miStatusBarClick", CheckedItem},
    {K::Item, u"View1", u"miSidePanel", u"&Side Panel", u"F6", u"Switch the Side Panel on/off", u"miSidePanelClick", CheckedItem},
    {K::Item, u"View1", u"miSidePos", u"M&ove Side Panel", {}, u"Toggle the Side Panel position between left and right", u"miSidePosClick"},
    {K::Separator, u"View1"},
    {K::Submenu, u"View1", u"miZoom", u"&Zoom", {}, u"Set the zoom percentage for the main document area", {}},
    {K::Item, u"miZoom", u"N501", u"50", {}, {}, u"miChangeZoom"},
    {K::Item, u"miZoom", u"N601", u"60", {}, {}, u"miChangeZoom"},
    {K::Item, u"miZoom", u"N701", u"70", {}, {}, u"miChangeZoom"},
    {K::Item, u"miZoom", u"N801", u"80", {}, {}, u"miChangeZoom"},
    {K::Item, u"miZoom", u"N901", u"90", {}, {}, u"miChangeZoom"},
    {K::Item, u"miZoom", u"N1001", u"100", {}, {}, u"miChangeZoom"},
    {K::Item, u"miZoom", u"N1101", u"110", {}, {}, u"miChangeZoom"},
    {K::Item, u"miZoom", u"N1201", u"120", {}, {}, u"miChangeZoom"},
    {K::Item, u"miZoom", u"N1301", u"130", {}, {}, u"miChangeZoom"},
    {K::Item, u"miZoom", u"N1401", u"140", {}, {}, u"miChangeZoom"},
    {K::Item, u"miZoom", u"N1501", u"150", {}, {}, u"miChangeZoom"},
    {K::Item, u"miZoom", u"N1751", u"175", {}, {}, u"miChangeZoom"},
    {K::Item, u"miZoom", u"N2001", u"200", {}, {}, u"miChangeZoom"},
    {K::Item, u"miZoom", u"N2501", u"250", {}, {}, u"miChangeZoom"},
    {K::Item, u"miZoom", u"N3001", u"300", {}, {}, u"miChangeZoom"},
    {K::Separator, u"View1"},
    {K::Item, u"View1", u"miRefresh", u"&Refresh", {}, u"Redraws the document area", u"miRefreshClick"},
    {K::Separator, u"View1"},
    {K::Item, u"View1", u"miWordWrap", u"&Word Wrap", u"Ctrl+Shift+R", u"Switch word wrapping on/off (keep it on for word processing)", u"miWordWrapClick", CheckedItem},

    {K::Menu, {}, u"Text1", u"Te&xt", {}, u"Actions that change the text format", {}},
    {K::Item, u"Text1", u"miFont", u"&Font...", u"Ctrl+Alt+F", u"Change the font details of the selected text", u"miFontClick"},
    {K::Separator, u"Text1"},
    {K::Item, u"Text1", u"miBold", u"&Bold", u"Ctrl+B", u"Make the selected text or current word bold", u"miBoldClick", Checkable},
    {K::Item, u"Text1", u"miItalic", u"&Italic", u"Ctrl+I", u"Make the selected text or current word italicised", u"miItalicClick", Checkable},
    {K::Item, u"Text1", u"miUnderline", u"&Underline", u"Ctrl+U", u"Make the selected text or current word underlined", u"miUnderlineClick", Checkable},
    {K::Separator, u"Text1"},
    {K::Item, u"Text1", u"miStrikeOut", u"Stri&keout", u"Ctrl+VK_OEM_2", u"Place a line through the selected text or current word", u"miStrikeOutClick", Checkable},
    {K::Item, u"Text1", u"miSuper", u"Sup&erscript", u"Ctrl+VK_OEM_PLUS", u"Raise the selected text or current word (e.g. for references)", u"miSuperClick", Checkable},
    {K::Item, u"Text1", u"miSub", u"Subs&cript", u"Ctrl+VK_OEM_MINUS", u"Lower the selected text or current word (e.g. for chemical formulae)", u"miSubClick", Checkable},
    {K::Separator, u"Text1"},
    {K::Item, u"Text1", u"miTextColour", u"Apply Text Colour", u"Ctrl+Alt+T", u"Applies the current text colour as set on the Format toolbar", u"miTextColourClick"},
    {K::Item, u"Text1", u"miBackColour", u"Apply Background Colour", u"Ctrl+Alt+B", u"Applies the current background colour as set on the Format toolbar", u"miBackColourClick"},
    {K::Separator, u"Text1"},
    {K::Item, u"Text1", u"miStyle1", u"Apply Style &1", u"Ctrl+Alt+1", u"Apply style 1 to the currently selected text", u"miStyle1Click"},
    {K::Item, u"Text1", u"miStyle2", u"Apply Style &2", u"Ctrl+Alt+2", u"Apply style 2 to the currently selected text", u"miStyle2Click"},
    {K::Item, u"Text1", u"miStyle3", u"Apply Style &3", u"Ctrl+Alt+3", u"Apply style 3 to the currently selected text", u"miStyle3Click"},
    {K::Item, u"Text1", u"miStyle4", u"Apply Style &4", u"Ctrl+Alt+4", u"Apply style 4 to the currently selected text", u"miStyle4Click"},
    {K::Item, u"Text1", u"miStyle5", u"Apply Style &5", u"Ctrl+Alt+5", u"Apply style 5 to the currently selected text", u"miStyle5Click"},
    {K::Separator, u"Text1"},
    {K::Item, u"Text1", u"miRemoveFormat", u"&Remove Formatting", u"Ctrl+Alt+R", u"Turn off all text formatting for the selected text or current word", u"miRemoveFormatClick"},

    {K::Menu, {}, u"Paragraph1", u"&Paragraph", {}, u"Actions that change the paragraph format", {}},
    {K::Item, u"Paragraph1", u"miLeft", u"Align &Left", u"Ctrl+L", u"Make the current or selected paragraphs aligned on the left edge", u"miLeftClick", CheckedItem},
    {K::Item, u"Paragraph1", u"miCentre", u"Align C&entre", u"Ctrl+E", u"Make the current or selected paragraphs centred", u"miCentreClick", Checkable},
    {K::Item, u"Paragraph1", u"miRight", u"Align &Right", u"Ctrl+R", u"Make the current or selected paragraphs aligned on the right edge", u"miRightClick", Checkable},
    {K::Item, u"Paragraph1", u"miJustify", u"Full &Justify", u"Ctrl+Y", u"Make the current or selected paragraphs aligned on both edges", u"miJustifyClick", Checkable},
    {K::Separator, u"Paragraph1"},
    {K::Item, u"Paragraph1", u"miSingleSpace", u"&Single Line Spacing", u"Ctrl+Shift+1", u"Apply a line spacing of 1 to the current or selected paragraphs", u"miSingleSpaceClick", CheckedItem},
    {K::Item, u"Paragraph1", u"mi15Space", u"1.&5 Line Spacing", u"Ctrl+Shift+5", u"Apply a line spacing of 1.5 to the current or selected paragraphs", u"mi15SpaceClick", Checkable},
    {K::Item, u"Paragraph1", u"miDoubleSpace", u"Do&uble Line Spacing", u"Ctrl+Shift+2", u"Apply a line spacing of 2 to the current or selected paragraphs", u"miDoubleSpaceClick", Checkable},
    {K::Separator, u"Paragraph1"},
    {K::Item, u"Paragraph1", u"miBullets", u"&Bullets", u"Ctrl+VK_OEM_PERIOD", u"Apply bullet points to the current or selected paragraphs", u"miBulletsClick", Checkable},
    {K::Item, u"Paragraph1", u"miNumbering", u"Nu&mbering", u"Ctrl+VK_OEM_7", u"Apply numbers to the current or selected paragraphs", u"miNumberingClick", Checkable},
    {K::Item, u"Paragraph1", u"miAlphaNum", u"&Alphabetic Numbering", u"Ctrl+VK_OEM_3", u"Apply letters to the current or selected paragraphs", u"miAlphaNumClick", Checkable},
    {K::Item, u"Paragraph1", u"miRomanNum", u"R&oman Numbering", u"Ctrl+VK_OEM_1", u"Apply roman numerals to the current or selected paragraphs", u"miRomanNumClick", Checkable},
    {K::Separator, u"Paragraph1"},
    {K::Item, u"Paragraph1", u"miIndent", u"&Increase Indent", u"Ctrl+Shift+VK_OEM_PERIOD", u"Increase the indenting of the current paragraph", u"miIndentClick"},
    {K::Item, u"Paragraph1", u"miOutdent", u"&Decrease Indent", u"Ctrl+Shift+VK_OEM_COMMA", u"Decrease the indenting of the current paragraph", u"miOutdentClick"},
    {K::Item, u"Paragraph1", u"miIncTab", u"Increase &Tab Size", u"Ctrl+Shift+VK_OEM_PLUS", u"Increase the size of tabs in the current paragraph", u"miIncTabClick"},
    {K::Item, u"Paragraph1", u"miDecTab", u"De&crease Tab Size", u"Ctrl+Shift+VK_OEM_MINUS", u"Decrease the size of tabs in the current paragraph", u"miDecTabClick"},
    {K::Separator, u"Paragraph1"},
    {K::Item, u"Paragraph1", u"miNoPara", u"&No Para Formatting", u"Ctrl+Alt+N", u"Turns off all paragraph formatting for the current or selected paragraphs", u"miNoParaClick"},

    {K::Menu, {}, u"Tools1", u"&Tools", {}, u"Miscellaneous functions", {}},
    {K::Item, u"Tools1", u"miDict", u"&Dictionary", u"Ctrl+D", u"Dictionary information for the word under the cursor (requires a thesaurus)", u"miDictClick"},
    {K::Item, u"Tools1", u"miCheckAll", u"&Spellcheck", u"F7", u"Spellcheck the current file", u"miCheckAllClick"},
    {K::Item, u"Tools1", u"miLiveSpell", u"&Live Spellcheck", u"Ctrl+K", u"Puts a fuzzy red line under all misspelled words", u"miLiveSpellClick", Checkable},
    {K::Item, u"Tools1", u"miSpellOptions", u"Sp&ellcheck Options", u"Ctrl+Shift+O", u"Changes spellchecking behaviour, including which dictionaries to use", u"miSpellOptionsClick"},
    {K::Separator, u"Tools1"},
    {K::Item, u"Tools1", u"miWordCount", u"&Word Count", u"Ctrl+W", u"Count the number of words in the selection or current file", u"miWordCountClick"},
    {K::Item, u"Tools1", u"miWordCountAll", u"Word Count &All", u"Ctrl+Shift+W", u"Count the number of words in all open files", u"miWordCountAllClick"},
    {K::Item, u"Tools1", u"miCalc", u"Calcula&tor", u"Ctrl+Shift+C", u"Show the desktop calculator", u"miCalcClick"},
    {K::Separator, u"Tools1"},
    {K::Item, u"Tools1", u"miMakePhrase", u"&Make AutoWord", u"Ctrl+M", u"Add the current word to the AutoWords list", u"miMakePhraseClick"},
    {K::Item, u"Tools1", u"miRemovePhrase", u"&Remove AutoWord", u"Ctrl+Shift+M", u"Remove the current word from the AutoWords list", u"miRemovePhraseClick"},
    {K::Separator, u"Tools1"},
    {K::Submenu, u"Tools1", u"miCopyToClip", u"&Copy to Clip", {}, u"Copy text to extra clipboards", {}},
    {K::Item, u"miCopyToClip", u"miCopyToClip1", u"Clip&1", u"Ctrl+F9", u"Copy the currently selected text into Clip1", u"miCopyToClip1Click"},
    {K::Item, u"miCopyToClip", u"miCopyToClip2", u"Clip&2", u"Ctrl+F10", u"Copy the currently selected text into Clip2", u"miCopyToClip2Click"},
    {K::Item, u"miCopyToClip", u"miCopyToClip3", u"Clip&3", u"Ctrl+F11", u"Copy the currently selected text into Clip3", u"miCopyToClip3Click"},
    {K::Item, u"miCopyToClip", u"miCopyToClip4", u"Clip&4", u"Ctrl+F12", u"Copy the currently selected text into Clip4", u"miCopyToClip4Click"},
    {K::Submenu, u"Tools1", u"miPasteClip", u"&Paste Clip", {}, u"Paste Clip contents", {}},
    {K::Item, u"miPasteClip", u"miPasteClip1", u"Clip&1", u"F9", u"Paste the contents of Clip1 at the current cursor position", u"miPasteClip1Click"},
    {K::Item, u"miPasteClip", u"miPasteClip2", u"Clip&2", u"F10", u"Paste the contents of Clip2 at the current cursor position", u"miPasteClip2Click"},
    {K::Item, u"miPasteClip", u"miPasteClip3", u"Clip&3", u"F11", u"Paste the contents of Clip3 at the current cursor position", u"miPasteClip3Click"},
    {K::Item, u"miPasteClip", u"miPasteClip4", u"Clip&4", u"F12", u"Paste the contents of Clip4 at the current cursor position", u"miPasteClip4Click"},
    {K::Separator, u"Tools1"},
    {K::Submenu, u"Tools1", u"miAdvanced", u"Con&vert", {}, u"Conversion tools", {}},
    {K::Item, u"miAdvanced", u"miQuotesCurly", u"Straight Quotes to &Curly Quotes", {}, u"Makes all straight quotes into curly quotes", u"miQuotesCurlyClick"},
    {K::Item, u"miAdvanced", u"miQuotesStraight", u"Curly Quotes to &Straight Quotes", {}, u"Makes all curly quotes into straight quotes", u"miQuotesStraightClick"},
    {K::Separator, u"Tools1"},
    {K::Item, u"Tools1", u"miHTML", u"Publish &HTML", u"Ctrl+Shift+H", u"Creates an HTML version of the file for publishing on the web", u"miHTMLClick"},
    {K::Separator, u"Tools1"},
    {K::Item, u"Tools1", u"miOptions", u"&Options...", u"F8", u"Change the program settings", u"miOptionsClick"},

    {K::Menu, {}, u"Help1", u"&Help", {}, u"Manual, reference, etc.", {}},
    {K::Item, u"Help1", u"miHelp", u"&Manual...", u"F1", u"View the manual", u"miHelpClick"},
    {K::Separator, u"Help1"},
    {K::Item, u"Help1", u"miWeb", u"&Quillstone Web Page", {}, u"Go to the web page (you must be connected to the internet)", u"miWebClick"},
    {K::Submenu, u"Help1", u"miRef", u"&Internet Reference", {}, u"Some useful writer's resources on the internet", {}},
    {K::Item, u"miRef", u"miBritannica", u"Encyclopedia &Britannica", {}, u"The famous encyclopedia, in its entirety", u"miBritannicaClick"},
    {K::Item, u"miRef", u"miEncyclopedia", u"&Encyclopedia.com", {}, u"Another good on-line encyclopedia", u"miEncyclopediaClick"},
    {K::Item, u"miRef", u"miDictCom", u"&Dictionary.com", {}, u"A comprehensive dictionary", u"miDictComClick"},
    {K::Item, u"miRef", u"miOneLook", u"&OneLook Dictionary", {}, u"A site that searches multiple on-line dictionaries for you", u"miOneLookClick"},
    {K::Item, u"miRef", u"miMerriam", u"&Merriam Webster Dictionary", {}, u"The on-line Merriam Webster Dictionary", u"miMerriamClick"},
    {K::Separator, u"miRef"},
    {K::Item, u"miRef", u"miRefDesk", u"&RefDesk", {}, u"A huge general purpose resource", u"miRefDeskClick"},
    {K::Item, u"miRef", u"miInfo", u"&Info Please", {}, u"A wide range of research info", u"miInfoClick"},
    {K::Item, u"miRef", u"miResearch", u"I-&tools", {}, u"A good staring point for research", u"miResearchClick"},
    {K::Separator, u"miRef"},
    {K::Item, u"miRef", u"miElements", u"Elements of &Style", {}, u"The classic English style guide by William Strunk Jr. and E. B. White", u"miElementsClick"},
    {K::Item, u"miRef", u"miGrammar", u"On-line English &Grammar", {}, u"Write right", u"miGrammarClick"},
    {K::Separator, u"miRef"},
    {K::Item, u"miRef", u"miQuotez", u"&Quotez", {}, u"Thousands of quotations", u"miQuotezClick"},
    {K::Item, u"miRef", u"miRhyme", u"Rhyme&Zone", {}, u"A rhyming dictionary for poets", u"miRhymeClick"},
    {K::Item, u"Help1", u"miDictionaries", u"&Download dictionaries...", {}, u"Download new dictionaries for the spellchecker", u"miDictionariesClick"},
    {K::Separator, u"Help1"},
    {K::Item, u"Help1", u"miAbout", u"&About...", {}, u"About the program", u"miAboutClick"},

    // ---- Never shown; its items work through their shortcuts ----
    {K::HiddenMenu, {}, u"Invisible", u"Invisible", {}, {}, {}},
    {K::Item, u"Invisible", u"miFindBar", u"&Find/Replace Bar", u"Esc", u"Switch the Find/Replace bar at the bottom of the window on/off", u"miFindBarClick"},
    {K::Item, u"Invisible", u"miFindNextKey", u"Find Next Key", u"Ctrl+PgDn", {}, u"miFindNextClick"},
    {K::Item, u"Invisible", u"miFindPrevKey", u"Find Prev Key", u"Ctrl+PgUp", {}, u"miFindPrevClick"},
    {K::Separator, u"Invisible"},
    {K::Item, u"Invisible", u"miSidePanelFiles", u"Side Panel: Files", u"Ctrl+1", u"Make the Files tab of the Side Panel visible", u"miSidePanelFilesClick"},
    {K::Item, u"Invisible", u"miSidePanelList", u"Side Panel: List", u"Ctrl+2", u"Make the List tab of the Side Panel visible", u"miSidePanelListClick"},
    {K::Item, u"Invisible", u"miSidePanelIns", u"Side Panel: Ins.", u"Ctrl+3", u"Make the Ins tab of the Side Panel visible", u"miSidePanelInsClick"},
    {K::Item, u"Invisible", u"miSidePanelPad", u"Side Panel: Pad", u"Ctrl+4", u"Make the Pad tab of the Side Panel visible", u"miSidePanelPadClick"},
    {K::Separator, u"Invisible"},
    {K::Item, u"Invisible", u"miNextFile", u"Next File", u"Ctrl+Shift+VK_OEM_6", u"Switch to the next file (next tab)", u"miNextFileClick"},
    {K::Item, u"Invisible", u"miPrevFile", u"Previous File", u"Ctrl+Shift+VK_OEM_4", u"Switch to the previous file (previous tab)", u"miPrevFileClick"},
    {K::Item, u"Invisible", u"miJump", u"Jump Main<->Pad", u"Ctrl+J", u"Jump between main edit window and Pad, and vice versa", u"miJumpClick"},
    {K::Separator, u"Invisible"},
    {K::Item, u"Invisible", u"miSpecChar", u"&Special Character", u"Ctrl+Shift+I", u"Insert the currently selected special character (in the \"Ins.\" side tab)", u"miSpecCharClick"},
    {K::Separator, u"Invisible"},
    {K::Item, u"Invisible", u"miCloseAlt", u"Close File (alternative)", u"Ctrl+F4", {}, u"miCloseClick"},

    // ---- Popup menus ----
    {K::Popup, {}, u"puContext", {}, {}, {}, {}},
    {K::Item, u"puContext", u"piUndo", u"&Undo", {}, u"Undo the last change", u"miUndoClick"},
    {K::Separator, u"puContext"},
    {K::Item, u"puContext", u"piCut", u"Cu&t", {}, u"Cut out the selected text and place it in the clipboard", u"miCutClick", Disabled},
    {K::Item, u"puContext", u"piCopy", u"&Copy", {}, u"Copy the selected text to the clipboard", u"miCopyClick", Disabled},
    {K::Item, u"puContext", u"piPaste", u"&Paste", {}, u"Paste the clipboard contents into the document at the cursor position", u"miPasteClick"},
    {K::Separator, u"puContext"},
    {K::Item, u"puContext", u"piSelectAll", u"Select &All", {}, u"Select everything in the file", u"miSelectAllClick"},
    {K::Separator, u"puContext"},
    {K::Item, u"puContext", u"piDict", u"&Dictionary", {}, u"Dictionary and thesaurus information for the word under the cursor (requires a thesaurus)", u"miDictClick"},
    {K::Item, u"puContext", u"piWordCount", u"&Word Count", {}, u"Count the number of words in the selection or current file", u"miWordCountClick"},
    {K::Separator, u"puContext"},
    {K::Item, u"puContext", u"piMakePhrase", u"&Make AutoWord", {}, u"Add the current word to the AutoWords list", u"miMakePhraseClick"},

    {K::Popup, {}, u"puFile", {}, {}, {}, {}},
    {K::Item, u"puFile", u"piOpen", u"&Open File(s)", {}, u"Open all selected files", u"piOpenClick"},
    {K::Separator, u"puFile"},
    {K::Item, u"puFile", u"puAddtoFav", u"Add to &Favourites", {}, u"Add the current file to your \"Favourites\" list", u"puAddtoFavClick"},
    {K::Separator, u"puFile"},
    {K::Item, u"puFile", u"piWordCountFiles", u"&Word Count File(s)...", {}, u"Count words in all selected files", u"piWordCountFilesClick"},
    {K::Separator, u"puFile"},
    {K::Item, u"puFile", u"piNewFolder", u"&New Folder...", {}, u"Create a new folder in the current folder", u"piNewFolderClick"},
    {K::Item, u"puFile", u"piDeleteFile", u"&Delete File(s)...", {}, u"Delete all of the selected files", u"piDeleteFileClick"},

    {K::Popup, {}, u"puContextTab", {}, {}, {}, {}},
    {K::Item, u"puContextTab", u"piClose", u"Clo&se File", {}, u"Close the current file", u"miCloseClick"},
    {K::Separator, u"puContextTab"},
    {K::Item, u"puContextTab", u"piAddToFav", u"Add to &Favourites", {}, u"Add the current file to your \"Favourites\" list", u"miAddToFavClick"},

    {K::Popup, {}, u"puPhrases", {}, {}, {}, {}},
    {K::Item, u"puPhrases", u"piInsert", u"&Insert AutoWord", {}, u"Insert the current AutoWord at the cursor position", u"piInsertClick"},
    {K::Separator, u"puPhrases"},
    {K::Item, u"puPhrases", u"piDelPhrase", u"&Remove AutoWord", {}, u"Remove the current AutoWord from the list", u"piDelPhraseClick"},
    {K::Item, u"puPhrases", u"piClearPhrases", u"&Clear AutoWord List", {}, u"Delete everything in the AutoWords list", u"piClearPhrasesClick"},

    {K::Popup, {}, u"puPad", {}, {}, {}, {}},
    {K::Item, u"puPad", u"piPadUndo", u"&Undo", {}, u"Undo the last change", u"miUndoClick"},
    {K::Item, u"puPad", u"piPadRedo", u"&Redo", {}, u"Redo the last change (i.e. undo the undo)", u"miRedoClick"},
    {K::Separator, u"puPad"},
    {K::Item, u"puPad", u"piPadCut", u"Cu&t", {}, u"Cut out the selected text and place it in the clipboard", u"miCutClick"},
    {K::Item, u"puPad", u"piPadCopy", u"&Copy", {}, u"Copy the selected text to the clipboard", u"miCopyClick"},
    {K::Item, u"puPad", u"piPadPaste", u"&Paste", {}, u"Paste the clipboard contents into the document at the cursor position", u"miPasteClick"},
    {K::Separator, u"puPad"},
    {K::Item, u"puPad", u"piPadSelectAll", u"Select &All", {}, u"Select everything in the Pad", u"miSelectAllClick"},

    {K::Popup, {}, u"puClips", {}, {}, {}, {}},
    {K::Item, u"puClips", u"piClear", u"&Clear current clip", {}, u"Delete all text from the current clip", u"piClearClick"},

    // ---- Toolbars ----
    {K::Toolbar, {}, u"panMainTool"},
    {K::Button, u"panMainTool", u"sbNew", {}, {}, u"New (Ctrl+N)|Create a new file", u"miNewClick", 0, 0, u"document-new"},
    {K::Button, u"panMainTool", u"sbOpen", {}, {}, u"Open (Ctrl+O)|Open one or more files", u"miOpenClick", 0, 0, u"document-open"},
    {K::Button, u"panMainTool", u"sbFav", {}, {}, u"Open Recent / Favourite files (F2)|Reopen recently edited documents and/or favourite files", u"miFavClick", 0, 0, u"document-open-recent"},
    {K::Button, u"panMainTool", u"sbSave", {}, {}, u"Save (Ctrl+S)|Save the current file", u"miSaveClick", Disabled, 0, u"document-save"},
    {K::Button, u"panMainTool", u"sbSaveAll", {}, {}, u"Save All Files (Shift+Ctrl+A)|Save all open files", u"miSaveAllClick", 0, 0, u"document-save-all"},
    {K::Button, u"panMainTool", u"sbClose", {}, {}, u"Close File (Ctrl+Q)|Close the current file", u"miCloseClick", 0, 0, u"document-close"},
    {K::Button, u"panMainTool", u"sbPrint", {}, {}, u"Print (Ctrl+P)|Print the current file", u"miPrintClick", 0, 0, u"document-print"},
    {K::Button, u"panMainTool", u"sbCut", {}, {}, u"Cut (Ctrl+X)|Cut out the selected text and place it in the clipboard", u"miCutClick", Disabled, 0, u"edit-cut"},
    {K::Button, u"panMainTool", u"sbCopy", {}, {}, u"Copy (Ctrl+C)|Copy the selected text to the clipboard", u"miCopyClick", Disabled, 0, u"edit-copy"},
    {K::Button, u"panMainTool", u"sbPaste", {}, {}, u"Paste (Ctrl+V)|Paste the clipboard contents into the document at the cursor position", u"miPasteClick", 0, 0, u"edit-paste"},
    {K::Button, u"panMainTool", u"sbUndo", {}, {}, u"Undo (Ctrl+Z)|Undo the last change", u"miUndoClick", Disabled, 0, u"edit-undo"},
    {K::Button, u"panMainTool", u"sbFind", {}, {}, u"Find/Replace (Ctrl+F)|Find (and replace) text", u"miFindClick", Toggle, 2, u"edit-find-replace"},
    {K::Button, u"panMainTool", u"sbCheckAll", {}, {}, u"Spellcheck From Cursor (F7)|Start spellcheck from the current cursor position", u"miCheckAllClick", 0, 0, u"tools-check-spelling"},
    {K::Button, u"panMainTool", u"sbLiveSpell", {}, {}, u"Live Spellcheck (Ctrl+K)|Underline misspelled words in red", u"miLiveSpellClick", Toggle, 1},
    {K::Button, u"panMainTool", u"sbDict", {}, {}, u"Dictionary (Ctrl+D)|Dictionary and thesaurus information for the word under the cursor (requires a thesaurus)", u"miDictClick", 0, 0, u"accessories-dictionary"},
    {K::Button, u"panMainTool", u"sbStats", {}, {}, u"Word Count (Ctrl+W)|Count the number of words in the current file", u"miWordCountClick"},
    {K::ZoomBox, u"panMainTool", u"cbZoom", {}, {}, u"Zoom (%)|Set the zoom percentage for the main document area", u"cbZoomClick", 0, 0, {}, u"100|16|50 60 70 80 90 100 110 120 130 140 150 175 200 250 300"},
    {K::Button, u"panMainTool", u"sbBackup", {}, {}, u"Instant Backup (Shift+Ctrl+F12)|Save a copy of all open files to the backup device", u"miBackupClick"},

    {K::Toolbar, {}, u"panFormatTool"},
    {K::FontBox, u"panFormatTool", u"cbFont", {}, {}, u"|Change the font of the selected text or current word", u"cbFontClick"},
    {K::SizeBox, u"panFormatTool", u"cbPoint", {}, {}, u"|Change the font size of the selected text or current word", u"cbPointClick", 0, 0, {}, u"12|20|6 7 8 9 10 11 12 13 14 16 18 20 24 28 32 48 72"},
    {K::Button, u"panFormatTool", u"sbBold", {}, {}, u"Bold (Ctrl+B)|Make the selected text or current word bold", u"miBoldClick", Toggle, 1, u"format-text-bold"},
    {K::Button, u"panFormatTool", u"sbItalic", {}, {}, u"Italics (Ctrl+I)|Make the selected text or current word italic", u"miItalicClick", Toggle, 2, u"format-text-italic"},
    {K::Button, u"panFormatTool", u"sbUnderline", {}, {}, u"Underline (Ctrl+U)|Make the selected text or current word underlined", u"miUnderlineClick", Toggle, 3, u"format-text-underline"},
    {K::ColourButton, u"panFormatTool", u"colText", {}, {}, u"Text Colour (Ctrl+Alt+T)|Change the colour of the selected text or current word", u"miTextColourClick", 0, 0, {}, u"#ff0000"},
    {K::ColourButton, u"panFormatTool", u"colBack", {}, {}, u"Background Colour (Ctrl+Alt+B)|Change the background colour of the selected text or current word", u"miBackColourClick", 0, 0, {}, u"#ffff00"},
    {K::Button, u"panFormatTool", u"sbLeft", {}, {}, u"Align Left (Ctrl+L)|Make the current or selected paragraphs aligned on the left edge", u"miLeftClick", Checked, 4, u"format-justify-left"},
    {K::Button, u"panFormatTool", u"sbCentre", {}, {}, u"Align Centre (Ctrl+E)|Make the current or selected paragraphs centred", u"miCentreClick", 0, 4, u"format-justify-center"},
    {K::Button, u"panFormatTool", u"sbRight", {}, {}, u"Align Right (Ctrl+R)|Make the current or selected paragraphs aligned on the right edge", u"miRightClick", 0, 4, u"format-justify-right"},
    {K::Button, u"panFormatTool", u"sbJustify", {}, {}, u"Full Justify (Ctrl+Y)|Make the current or selected paragraphs aligned on both edges", u"miJustifyClick", 0, 4, u"format-justify-fill"},
    {K::Button, u"panFormatTool", u"sbBullets", {}, {}, u"Bullets (Ctrl+.)|Add bullet points to the current or selected paragraphs", u"miBulletsClick", Toggle, 5, u"format-list-unordered"},
    {K::Button, u"panFormatTool", u"sbNumbering", {}, {}, u"Numbering (Ctrl+#)|Add numbers to the current or selected paragraphs", u"miNumberingClick", Toggle, 5, u"format-list-ordered"},
    {K::Button, u"panFormatTool", u"sbOutdent", {}, {}, u"Decrease Indent (Shift+Ctrl+,)|Decrease the indenting of the current paragraph", u"miOutdentClick", 0, 0, u"format-indent-less"},
    {K::Button, u"panFormatTool", u"sbIndent", {}, {}, u"Increase Indent (Shift+Ctrl+.)|Increase the indenting of the current paragraph", u"miIndentClick", 0, 0, u"format-indent-more"},
};
// clang-format on

// A punctuation key by its Windows virtual key: the character it gives on a US
// keyboard, and with Shift.
struct UsKey {
    QStringView virtualKey;
    Qt::Key plain;
    Qt::Key shifted;
};

constexpr std::array kUsPunctuation{
    UsKey{u"VK_OEM_1", Qt::Key_Semicolon, Qt::Key_Colon},
    UsKey{u"VK_OEM_2", Qt::Key_Slash, Qt::Key_Question},
    UsKey{u"VK_OEM_3", Qt::Key_QuoteLeft, Qt::Key_AsciiTilde},
    UsKey{u"VK_OEM_4", Qt::Key_BracketLeft, Qt::Key_BraceLeft},
    UsKey{u"VK_OEM_6", Qt::Key_BracketRight, Qt::Key_BraceRight},
    UsKey{u"VK_OEM_7", Qt::Key_Apostrophe, Qt::Key_QuoteDbl},
    UsKey{u"VK_OEM_PLUS", Qt::Key_Equal, Qt::Key_Plus},
    UsKey{u"VK_OEM_MINUS", Qt::Key_Minus, Qt::Key_Underscore},
    UsKey{u"VK_OEM_PERIOD", Qt::Key_Period, Qt::Key_Greater},
    UsKey{u"VK_OEM_COMMA", Qt::Key_Comma, Qt::Key_Less},
};

// Shifted digits on a US keyboard, for Ctrl+Shift+1 and its kin.
constexpr std::array kUsShiftedDigits{
    Qt::Key_ParenRight, Qt::Key_Exclam,    Qt::Key_At,          Qt::Key_NumberSign,
    Qt::Key_Dollar,     Qt::Key_Percent,   Qt::Key_AsciiCircum, Qt::Key_Ampersand,
    Qt::Key_Asterisk,   Qt::Key_ParenLeft,
};

struct ParsedKey {
    Qt::Key plain = Qt::Key_unknown;
    Qt::Key shifted = Qt::Key_unknown; // Key_unknown when Shift gives no other character
};

ParsedKey parseKey(QStringView name) {
    for (const UsKey& key : kUsPunctuation) {
        if (name == key.virtualKey) {
            return {key.plain, key.shifted};
        }
    }
    if (name.size() == 1) {
        const QChar c = name.front().toUpper();
        if (c.isDigit()) {
            return {Qt::Key(c.unicode()), kUsShiftedDigits[std::size_t(c.digitValue())]};
        }
        if (c >= u'A' && c <= u'Z') {
            return {Qt::Key(c.unicode())};
        }
        return {};
    }
    if (name == u"Esc") {
        return {Qt::Key_Escape};
    }
    if (name == u"PgDn") {
        return {Qt::Key_PageDown};
    }
    if (name == u"PgUp") {
        return {Qt::Key_PageUp};
    }
    if (name.startsWith(u'F')) {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 24) {
            return {Qt::Key(Qt::Key_F1 + n - 1)};
        }
    }
    return {};
}

} // namespace

namespace CommandTable {

std::span<const CommandRow> rows() {
    return kRows;
}

const CommandRow* find(QStringView name) {
    static const QHash<QString, const CommandRow*> byName = [] {
        QHash<QString, const CommandRow*> index;
        for (const CommandRow& row : kRows) {
            if (!row.name.isEmpty()) {
                index.insert(row.name.toString(), &row);
            }
        }
        return index;
    }();
    return byName.value(name.toString());
}

QList<QKeySequence> keySequences(QStringView shortcut) {
    if (shortcut.isEmpty()) {
        return {};
    }
    Qt::KeyboardModifiers modifiers;
    ParsedKey key;
    const auto parts = shortcut.split(u'+');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QStringView part = parts[i];
        if (i + 1 < parts.size()) {
            if (part == u"Ctrl") {
                modifiers |= Qt::ControlModifier;
            } else if (part == u"Shift") {
                modifiers |= Qt::ShiftModifier;
            } else if (part == u"Alt") {
                modifiers |= Qt::AltModifier;
            } else {
                return {};
            }
        } else {
            key = parseKey(part);
        }
    }
    if (key.plain == Qt::Key_unknown) {
        return {};
    }
    QList<QKeySequence> sequences{QKeySequence(QKeyCombination(modifiers, key.plain))};
    if (modifiers.testFlag(Qt::ShiftModifier) && key.shifted != Qt::Key_unknown) {
        sequences.append(QKeySequence(QKeyCombination(modifiers, key.shifted)));
    }
    return sequences;
}

QString toolTipOf(QStringView hint) {
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint.toString() : hint.left(bar).toString();
}

QString statusTipOf(QStringView hint) {
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint.toString() : hint.mid(bar + 1).toString();
}

} // namespace CommandTable

#pragma once

#include "richedit/CharAttributes.h"
#include "richedit/ParaAttributes.h"
#include "richedit/StreamFormat.h"
#include "richedit/TextSearch.h"
#include "richedit/ZoomPaintDevice.h"

#include <optional>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>

class EditorHighlighter;
class TextMarker;

// The editor control behind every editor of the program: main editors, Pads,
// clips, the hidden scratch editors and the cover.
//
// Positions count characters of the document, a paragraph break as one
// character. Everything that changes the document sets modified(), and only
// setModified() or a load clears it again; undoing back to a saved state
// does not.
//
// Copy puts the selection on the clipboard as RTF as well as HTML and plain
// text, and paste takes RTF first, so nothing is lost between editors. An
// editor of plain text (reading text, or not accepting rich text, as the Pad)
// copies and pastes text alone.
//
// Events come as signals in the order the program's handlers expect them.
// Each carries what a handler may change; connect them directly (the
// default within the GUI thread), never queued:
//   keyDown      a key goes down; set *key to 0 to consume it.
//   keyPress     a character is about to be typed (Enter as 13, Tab as 9,
//                Backspace as 8); set *character to 0 to drop it, or change
//                it into another character, which is then typed instead.
//                Enter's paragraph break is already in the text when its 13
//                arrives; dropping or changing the 13 leaves the break.
//   keyUp        a key is released, with the modifiers held.
//   mouseUp      a mouse button is released.
//   focusReceived the editor gets the keyboard focus.
//   linkClicked  with automatic link detection on, a Ctrl+click on a web or
//                mail address; the editor never opens it itself.
class RichEdit : public QTextEdit {
    Q_OBJECT

public:
    using FindOption = TextSearch::FindOption;
    using FindOptions = TextSearch::FindOptions;

    enum class WordBreak { IsDelimiter, MoveWordLeft, MoveWordRight };

    explicit RichEdit(QWidget* parent = nullptr);
    ~RichEdit() override;

    // Selection and text.
    int selStart() const;
    int selLength() const;
    // A negative length selects backwards; the caret ends at start + length.
    void setSelection(int start, int length);
    void setSelStart(int start);
    void setSelLength(int length);
    // The selected text with each paragraph break as "\r", so that its
    // length is selLength().
    QString selText() const;
    // Replaces the selection, also while read-only, as one undo step. CR LF,
    // LF and CR each make one paragraph break; the new text takes the format
    // of the selection's first character (with no selection, the typing
    // format).
    void setSelText(const QString& text);
    // Replaces length characters at start, in the format of the first of
    // them, without moving the caret or the view. One undo step.
    void replaceRange(int start, int length, const QString& text);
    // While one lives, every change to the editor's text joins one undo step.
    class UndoGroup {
    public:
        explicit UndoGroup(RichEdit& editor);
        ~UndoGroup();
        UndoGroup(const UndoGroup&) = delete;
        UndoGroup& operator=(const UndoGroup&) = delete;

    private:
        QTextCursor m_cursor;
    };
    void clear();
    // While one lives, the documents loaded into the editor are never laid
    // out: a hidden editor that is only read (searched, its text taken)
    // then costs the reading alone. The editor is left empty, with a
    // document that lays out again, when it ends.
    class TextOnlyLoads {
    public:
        explicit TextOnlyLoads(RichEdit& editor);
        ~TextOnlyLoads();
        TextOnlyLoads(const TextOnlyLoads&) = delete;
        TextOnlyLoads& operator=(const TextOnlyLoads&) = delete;

    private:
        RichEdit& m_editor;
    };
    // The whole text with CR LF per paragraph break.
    QString text() const;
    int textLength() const;

    // Formats and streams.
    void setInputFormat(StreamFormat format) { m_inputFormat = format; }
    StreamFormat inputFormat() const { return m_inputFormat; }
    void setOutputFormat(StreamFormat format) { m_outputFormat = format; }
    StreamFormat outputFormat() const { return m_outputFormat; }

    // Replaces everything with data read in the input format; RTF input that
    // is not RTF reads as text. Clears the undo history and modified(). The
    // text goes into a new document, which belongs to the document owner.
    void loadFromData(const QByteArray& bytes);
    // Where the documents this editor loads belong: to owner, which deletes
    // each once another has taken its place (see documentReplaced), or,
    // without one, to the editor. Set before anything is typed or loaded:
    // the editor starts over with an empty document of the owner's, which
    // must outlive the editor.
    void setDocumentOwner(QObject* owner);
    // Throws RichEditError when the file cannot be read.
    void loadFromFile(const QString& path);
    // The whole file, as loadFromFile and insertFile read it. Throws
    // RichEditError, saying which file and the system's reason, when it
    // cannot be read.
    static QByteArray readFile(const QString& path);
    QByteArray saveToData() const;
    // Replaces the file through a temporary file, so a failed save leaves the
    // old file as it was. Throws RichEditError on failure.
    void saveToFile(const QString& path) const;
    QByteArray selectionAsRtf() const;
    // Puts the file's contents in place of the selection as one undo step.
    // RTF that is damaged or cut off keeps what could be read; only a file
    // that is not RTF at all is inserted as text. Throws RichEditError when
    // the file cannot be read.
    void insertFile(const QString& path);

    // Character attributes: of the first selected character, or with no
    // selection those typing would use.
    CharAttributes selAttributes() const;
    // Changes the named attributes of the selection; with no selection, of
    // the word at or touching the caret, or when there is none, of what
    // typing will use. One undo step.
    void setSelAttributes(const CharAttributes& attributes, CharAttributes::Fields which);
    // Several changes made in order, each as if on its own, but in one pass
    // over the text and as one undo step: a style over a long selection
    // costs one change, not one per attribute.
    struct CharChange {
        CharAttributes attributes;
        CharAttributes::Fields which;
    };
    void setSelAttributes(const QList<CharChange>& changes);

    // Paragraph attributes: read from the first selected paragraph, written
    // (named fields only) to every selected paragraph as one undo step.
    ParaAttributes paragraph() const;
    void setParagraph(const ParaAttributes& attributes, ParaAttributes::Fields which);

    // The position of what in the range, or -1. Down searches forwards over
    // [start, start + count); otherwise backwards over [start - count, start)
    // for the last match that ends at or before start. A count of 0 or less
    // reaches the end of the text in the search direction.
    int findText(const QString& what, int start, int count, FindOptions options) const;
    int findWordBreak(WordBreak code, int position) const;
    // The text from from up to to, paragraph breaks as "\r".
    QString textRange(int from, int to) const;

    // Display lines as wrapped on screen, counted over the whole document.
    int lineFromChar(int position) const;
    // The first position of a display line (-1: the caret's line), or -1 when
    // there is no such line.
    int lineIndex(int line) const;

    bool canUndo() const;
    bool canRedo() const;
    bool modified() const { return m_modified; }
    void setModified(bool modified);

    // Zoom in percent; scales the view only, never the document's formats.
    int zoom() const { return m_zoom.percent(); }
    void setZoom(int percent);
    QPoint scrollPos() const;
    void setScrollPos(const QPoint& position);
    void setWordWrap(bool wrap);
    bool wordWrap() const;
    // Whether the selection disappears while the editor has no focus.
    void setHideSelection(bool hide);
    bool hideSelection() const { return m_hideSelection; }
    void setAutoUrlDetect(bool detect);
    bool autoUrlDetect() const;
    // Marks drawn over the text, as misspelled words; null for none. The
    // marker must outlive its use here.
    void setTextMarker(TextMarker* marker);
    TextMarker* textMarker() const;
    // The editor's marks are all drawn: none wait for idle time.
    bool marksUpToDate() const;
    // The marker reports otherwise now: its marks are drawn again.
    void refreshMarks();

Q_SIGNALS:
    void keyDown(int* key, Qt::KeyboardModifiers modifiers);
    void keyPress(QChar* character);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& position);
    void focusReceived();
    void linkClicked(const QString& url);
    // A new document took the place of the one shown (a load); the old one
    // is shown no more.
    void documentReplaced(QTextDocument* document);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    const QString& rawText() const;
    // A new, empty document with the settings of the one shown, owned as
    // loaded documents are.
    QTextDocument* newDocumentLikeShown();
    std::optional<int> findNearby(const QString& needle, TextSearch::Range range,
                                  FindOptions options) const;
    QString noteTextAt(int position) const;
    void onContentsChange(int from, int removed, int added);
    void textChanged();
    static void keepLongParagraphsShaped(const QTextDocument& document, int from, int to);
    void insertPlainText(QTextCursor& cursor, const QString& text, const QTextCharFormat& format);
    QTextCharFormat formatAtSelectionStart() const;
    QTextCharFormat formatOfCharacter(int position) const;
    void applyCharFormat(int from, int to, const QList<CharChange>& changes);
    void applyNumbering(QTextCursor& cursor, const QList<QTextBlock>& blocks,
                        const ParaAttributes& attributes, ParaAttributes::Fields which);
    QList<QTextBlock> selectedBlocks() const;
    void ensureLaidOut(int position) const;
    void applyZoomDevice();
    void replaceDocument(QTextDocument* replacement);
    static QStringList rtfMimeTypes();
    static QByteArray rtfFrom(const QMimeData* source);
    void updateSelectionPalette();
    void typeCharacter(QKeyEvent* original, QChar character);

    StreamFormat m_inputFormat = StreamFormat::Rtf;
    StreamFormat m_outputFormat = StreamFormat::Rtf;
    // The text's flag of unsaved changes (TextChanges), which the editor
    // alone sets, as it stands: read at every key, it costs no look-up.
    bool m_modified = false;
    bool m_hideSelection = false;
    bool m_textOnlyLoads = false;
    QPointer<QObject> m_documentOwner;
    ZoomPaintDevice m_zoom;
    EditorHighlighter* m_highlighter = nullptr;
    mutable QString m_rawText;
    mutable bool m_rawTextValid = false;
};

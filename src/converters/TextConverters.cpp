/*
 * Finds the converters on this machine, loads one by name and carries files through it in either
 * direction. The list is put together afresh from the built-in converters and both settings stores
 * on each call of entries(), and the dialog's filter, its names, loading and the search by
 * extension all start from it. An import loads the converter, starts it, lets it check the file
 * and only then converts; an export loads and starts it, tells the writer what would be lost and
 * then writes. Both work through the single m_loaded, so a new load replaces the converter before
 * it.
 */
#include "converters/TextConverters.h"

#include "converters/ConverterProgram.h"
#include "core/SettingsStore.h"
#include "richedit/DocumentStreams.h"
#include "richedit/RichEdit.h"
#include "richedit/RichEditError.h"

#include <QFileInfo>
#include <QFont>

using namespace Qt::StringLiterals;

namespace {

const QString kRichText = u"Rich Text Format (*.rtf)"_s;
const QString kPlainText = u"Plain Text (*.txt)"_s;
const QString kWordPadWord = u"mswd6_32.wpc"_s;
const QString kWordPadWrite = u"write32.wpc"_s;

QString sectionOf(ConverterDirection direction) {
    return direction == ConverterDirection::Import ? u"Text Converters/Import"_s
                                                   : u"Text Converters/Export"_s;
}

// Empty parts are dropped, so a doubled or trailing space in the setting yields no empty
// extension.
QStringList extensionList(const QString& extensions) {
    return extensions.split(u' ', Qt::SkipEmptyParts);
}

// The file type's usual extension after its name. A converter that handles
// none of the extensions so named shows its own, so the dialog never names
// a type of file the converter cannot read.
QString hintFor(const QString& name, const QString& extensions) {
    // The tests run in this order, so a name with both "Word" and "Write" counts as Word. "HTML"
    // with the extensions "htm xml" shows all four HTML extensions, since one of them is handled;
    // with "xml" alone it shows " (*.xml)". A name that matches none of the three gets no hint,
    // whatever its extensions are.
    QStringList named;
    if (name.contains(u"Word"_s))
        named = {u"doc"_s};
    else if (name.contains(u"Write"_s))
        named = {u"wri"_s};
    else if (name.contains(u"HTML"_s))
        named = {u"html"_s, u"htm"_s, u"htx"_s, u"otm"_s};
    const QStringList handled = extensionList(extensions);
    const bool anyHandled = std::any_of(named.begin(), named.end(), [&](const QString& extension) {
        return handled.contains(extension, Qt::CaseInsensitive);
    });
    if (!named.isEmpty() && !anyHandled)
        named = handled;
    if (named.isEmpty())
        return {};
    return u" (*."_s + named.join(u",*."_s) + u')';
}

} // namespace

TextConverters::TextConverters(const SettingsStore& machineSettings,
                               const SettingsStore& userSettings, ShowMessage showMessage,
                               QList<BuiltInConverter> builtIns)
    : m_machineSettings(machineSettings)
    , m_userSettings(userSettings)
    , m_showMessage(std::move(showMessage))
    , m_builtIns(std::move(builtIns)) {}

TextConverters::~TextConverters() = default;

QString TextConverters::WordPadFolder() const {
    const QString program = m_machineSettings.readString(u"App Paths/WORDPAD.EXE"_s, u"Default"_s);
    // A separator that does not occur gives -1, so the larger index is the last separator of
    // either kind, and the result is negative only when there is none. "C:\WP\WORDPAD.EXE" is cut
    // after index 5 and gives "C:\WP\".
    const qsizetype cut = std::max(program.lastIndexOf(u'\\'), program.lastIndexOf(u'/'));
    return cut < 0 ? QString() : program.left(cut + 1);
}

// Built-in converters first, then the machine's, then the user's; a stored
// converter named like a built-in one replaces it.
QList<TextConverters::Entry> TextConverters::entries(ConverterDirection direction) const {
    QList<Entry> stored;
    for (const SettingsStore* store : {&m_machineSettings, &m_userSettings}) {
        const QString parent = sectionOf(direction);
        for (const QString& id : store->subsectionNames(parent)) {
            const QString section = parent + u'/' + id;
            Entry entry{store->readString(section, u"Name"_s),
                        store->readString(section, u"Path"_s),
                        store->readString(section, u"Extensions"_s)};
            // The name is the key by which LoadConverter finds an entry, so a section without one
            // is left out.
            if (!entry.name.isEmpty())
                stored.append(entry);
        }
    }
    QList<Entry> all;
    for (int index = 0; index < m_builtIns.size(); ++index) {
        const QString& name = m_builtIns.at(index).name;
        // Only built-in converters give way here. Two stored ones of the same name both stay
        // listed, and LoadConverter takes the later.
        const bool replaced = std::any_of(stored.begin(), stored.end(),
                                          [&](const Entry& entry) { return entry.name == name; });
        // The index into m_builtIns goes along as builtIn, which is how make() tells a built-in
        // converter from a program with a path.
        if (!replaced)
            all.append({name, {}, m_builtIns.at(index).extensions, index});
    }
    return all + stored;
}

QString TextConverters::BuildConverterFilter(ConverterDirection direction) const {
    QString filter;
    for (const Entry& entry : entries(direction)) {
        // The extensions "doc dot" become the pattern "*.doc;*.dot".
        const QString pattern = u"*."_s + entry.extensions.split(u' ').join(u";*."_s);
        filter += entry.name + hintFor(entry.name, entry.extensions) + u'|' + pattern + u'|';
    }
    // Each prepend goes in front of the one before, so with both WordPad files present the list
    // runs Word, Write, Rich Text, the converters, Plain Text. BuildConverterNames must take the
    // same steps in the same order, or a name would no longer stand at the place of its file type.
    filter.prepend(kRichText + u"|*.rtf|"_s);
    const QString folder = WordPadFolder();
    if (!folder.isEmpty()) {
        if (!filter.contains(u"Windows Write"_s) && QFileInfo::exists(folder + kWordPadWrite))
            filter.prepend(u"Windows Write (*.wri)|*.wri|"_s);
        // When the converters already offer a Word 6.0/95 type, WordPad's gets a label of its own,
        // so the two entries can be told apart.
        if (QFileInfo::exists(folder + kWordPadWord))
            filter.prepend(filter.contains(u"Word 6.0/95 (*.doc)"_s)
                               ? u"Word 95 via WordPad (*.doc)|*.doc|"_s
                               : u"Word 6.0/95 (*.doc)|*.doc|"_s);
    }
    return filter + kPlainText + u"|*.txt"_s;
}

QStringList TextConverters::BuildConverterNames(ConverterDirection direction) const {
    QStringList names;
    for (const Entry& entry : entries(direction))
        names << entry.name;
    names.prepend(kRichText);
    const QString folder = WordPadFolder();
    // Looks through the names gathered so far, so it has to be asked before each prepend.
    const auto anyContains = [&names](const QString& part) {
        return std::any_of(names.begin(), names.end(),
                           [&](const QString& name) { return name.contains(part); });
    };
    if (!folder.isEmpty()) {
        if (!anyContains(u"Windows Write"_s) && QFileInfo::exists(folder + kWordPadWrite))
            names.prepend(u"Windows Write (*.wri)"_s);
        if (QFileInfo::exists(folder + kWordPadWord))
            names.prepend(anyContains(u"Word 6.0/95"_s) ? u"Word 95 via WordPad (*.doc)"_s
                                                        : u"Word 6.0/95 (*.doc)"_s);
    }
    names << kPlainText;
    return names;
}

// The path is only put together, not looked up: make() checks that the program exists, and
// LoadConverter checks beforehand that the folder is known. "WordPad" also catches the label "Word
// 95 via WordPad (*.doc)".
QString TextConverters::wordPadConverter(const QString& name) const {
    if (name.contains(u"Word 6.0/95"_s) || name.contains(u"WordPad"_s))
        return WordPadFolder() + kWordPadWord;
    if (name.contains(u"Windows Write"_s))
        return WordPadFolder() + kWordPadWrite;
    return {};
}

std::unique_ptr<TextConverter> TextConverters::make(const Entry& entry) const {
    // Zero is a valid index; -1 marks a program. A path that is no executable file gives no
    // converter, which LoadConverter reports as false.
    if (entry.builtIn >= 0)
        return m_builtIns.at(entry.builtIn).make();
    const QFileInfo program(entry.path);
    if (!program.isFile() || !program.isExecutable())
        return nullptr;
    return std::make_unique<ConverterProgram>(program.absoluteFilePath());
}

bool TextConverters::LoadConverter(const QString& name, ConverterDirection direction) {
    std::optional<Entry> found;
    // The loop runs to the end on purpose: the last entry of the name wins, so the user's
    // converter goes before the machine's.
    for (const Entry& entry : entries(direction)) {
        if (entry.name == name)
            found = entry;
    }
    // The WordPad folder's converters serve the names that point to them,
    // when nothing else does. An empty folder names no converter at all.
    if (!found && !WordPadFolder().isEmpty() && !wordPadConverter(name).isEmpty())
        found = Entry{name, wordPadConverter(name), {}};
    // The converter loaded before is dropped even when the new one cannot be made, so after a
    // false result nothing is loaded.
    m_loaded = found ? make(*found) : nullptr;
    return m_loaded != nullptr;
}

// Needs LoadConverter first; with nothing loaded the writer gets the same message as for a
// converter that does not start. The reason is not shown, so none is asked for.
bool TextConverters::ConverterAcceptsFile(const QString& fileName) {
    if (!m_loaded || !m_loaded->initialise(nullptr)) {
        m_showMessage(u"Please report: InitConverter failed"_s);
        return false;
    }
    return m_loaded->isFormatCorrect(fileName);
}

bool TextConverter::foreignToDocument(const QString& fileName, QTextDocument& document,
                                      QString* error) {
    // On failure the document stays as it was, and the reason is the one foreignToRtf gave.
    const std::optional<QByteArray> rtf = foreignToRtf(fileName, error);
    if (rtf)
        DocumentStreams::fill(document, *rtf, StreamFormat::Rtf, QFont());
    return rtf.has_value();
}

bool TextConverters::readyToImport(const QString& fileName, const QString& converterName) {
    if (!LoadConverter(converterName, ConverterDirection::Import))
        return false;
    if (!ConverterAcceptsFile(fileName)) {
        m_showMessage(u"Not the correct file format"_s);
        return false;
    }
    return true;
}

// The writer learns why the document stays empty.
void TextConverters::tellImportFailed(const QString& fileName, const QString& reason) {
    m_showMessage(u"The file could not be converted:\n\n"_s + fileName + u"\n\n"_s + reason);
}

// Asked straight after a successful read, while m_loaded is still the converter that read the
// file. A file enters the set only when there was something to tell.
void TextConverters::tellLeftOut(const QString& fileName) {
    const QString leftOut = m_loaded->whatWasLeftOut(fileName);
    if (!leftOut.isEmpty() && !m_toldLeftOut.contains(fileName)) {
        m_toldLeftOut.insert(fileName);
        m_showMessage(leftOut);
    }
}

std::optional<QByteArray> TextConverters::ImportForeignRtf(const QString& fileName,
                                                           const QString& converterName) {
    if (!readyToImport(fileName, converterName))
        return std::nullopt;
    QString reason;
    std::optional<QByteArray> rtf = m_loaded->foreignToRtf(fileName, &reason);
    if (rtf)
        tellLeftOut(fileName);
    else
        tellImportFailed(fileName, reason);
    return rtf;
}

// Unlike ImportForeignRtf this leaves the way into the document to the converter, which may build
// it without making RTF.
bool TextConverters::ImportForeignDocument(const QString& fileName, const QString& converterName,
                                           QTextDocument& document) {
    if (!readyToImport(fileName, converterName))
        return false;
    QString reason;
    if (m_loaded->foreignToDocument(fileName, document, &reason)) {
        tellLeftOut(fileName);
        return true;
    }
    tellImportFailed(fileName, reason);
    return false;
}

bool TextConverters::ImportForeignFile(const QString& fileName, const QString& converterName,
                                       RichEdit& editor) {
    const std::optional<QByteArray> rtf = ImportForeignRtf(fileName, converterName);
    if (!rtf)
        return false;
    try {
        // The format has to be set before the data is loaded, as it decides how the bytes are
        // read. An editor that refuses the RTF makes the import fail without a further message
        // from here.
        editor.setInputFormat(StreamFormat::Rtf);
        editor.loadFromData(*rtf);
    } catch (const RichEditError&) {
        return false;
    }
    return true;
}

bool TextConverters::ExportForeignFile(const QString& fileName, const QString& converterName,
                                       const QTextDocument& document) {
    if (!LoadConverter(converterName, ConverterDirection::Export))
        return false;
    QString reason;
    // Export starts the converter itself, because ConverterAcceptsFile would also ask about the
    // format of a file that may not exist yet.
    if (!m_loaded->initialise(&reason)) {
        m_showMessage(u"Please report: InitConverter failed"_s);
        return false;
    }
    if (const QString lost = m_loaded->whatWillBeLost(document);
        !lost.isEmpty() && !m_toldLosses.contains(fileName)) {
        // Noted before the writing, so a second try after a failed export does not repeat the
        // message.
        m_toldLosses.insert(fileName);
        m_showMessage(lost);
    }
    if (!m_loaded->rtfToForeign(document, fileName, &reason)) {
        // Also a converter that fails while writing says so: the writer
        // would otherwise take a missing or old file for the new one.
        m_showMessage(u"Coult not export document\n\n"_s + reason);
        return false;
    }
    return true;
}

QString TextConverters::missingConverter(const QString& path, ConverterDirection direction) const {
    // Lower case lets "LETTER.DOC" be looked up as "doc". RTF and plain text need no converter,
    // and an extension foreignFormatName has no name for gives an empty answer too.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == u"rtf"_s || extension == u"txt"_s ||
        !nameForExtension(extension, direction).isEmpty())
        return {};
    const QString format = foreignFormatName(extension);
    if (format.isEmpty())
        return {};
    return u"no converter for %1 (.%2) files is installed"_s.arg(format, extension);
}

QString TextConverters::nameForExtension(const QString& extension,
                                         ConverterDirection direction) const {
    // As with names, a later converter wins: the writer's own over the
    // machine's over the built-in ones.
    QString found;
    for (const Entry& entry : entries(direction)) {
        // Compares whole extensions, so "doc" does not find a converter that lists only "docx".
        if (extensionList(entry.extensions).contains(extension, Qt::CaseInsensitive))
            found = entry.name;
    }
    return found;
}

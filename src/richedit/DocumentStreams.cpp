#include "richedit/DocumentStreams.h"

#include "core/AtomicFile.h"
#include "richedit/NoLayout.h"
#include "richedit/PlainTextCodec.h"
#include "richedit/RichEditError.h"
#include "richedit/RichEditText.h"
#include "richedit/rtf/ListMarkers.h"
#include "richedit/rtf/NoteNumbers.h"
#include "richedit/rtf/RtfKept.h"
#include "richedit/rtf/RtfReader.h"
#include "richedit/rtf/RtfRoundTrip.h"
#include "richedit/rtf/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QTextTable>

using namespace Qt::Literals::StringLiterals;
using RichEditText::kLineSeparator;
using RichEditText::kParagraphSeparator;

namespace {

// A document saved as text reads as it is shown. List items keep their
// markers where LibreOffice's text export puts them, so a list still reads as
// one: four spaces, the bullet or number, a space, then the paragraph. A
// footnote's number stands where it stands in the text; what is kept but not
// shown (the notes themselves, pictures, hidden text) is left out. raw is
// the document's raw text, in which a block's position is its index. The
// editor numbers paragraphs on one level only, so every item is indented as
// LibreOffice indents the first level.
// The character Qt starts each table cell with.
constexpr QChar kCellStart(0xFDD0);

// Qt puts an empty paragraph before a table that starts the document or a
// cell; the text starts with the table, as the RTF does.
bool standsInBeforeTable(const QTextDocument& document, const QTextBlock& block,
                         const QTextFrame* own) {
    if (block.length() != 1 || block.textList())
        return false;
    const int next = block.position() + 1;
    const auto* table = qobject_cast<const QTextTable*>(document.frameAt(next));
    const bool startsContainer =
        block.position() == 0 ||
        (own != document.rootFrame() && document.characterAt(block.position() - 1) == kCellStart);
    return table && table != own && table->firstPosition() == next && startsContainer;
}

// What ends a block in the text: tables mark their cells with characters of
// their own, which the text shows as LibreOffice's text export does, a tab
// between the cells of a row and a line break after its last.
QStringView breakAfter(const QTextDocument& document, const QTextBlock& block) {
    const QTextFrame* own = document.frameAt(block.position());
    if (standsInBeforeTable(document, block, own))
        return {};
    const auto* table = qobject_cast<const QTextTable*>(own);
    if (!table)
        return u"\u2029";
    const QTextTableCell cell = table->cellAt(block.position());
    const bool endsCell = block.position() + block.length() - 1 == cell.lastPosition();
    const bool endsRow = cell.column() + cell.columnSpan() >= table->columns();
    return endsCell && !endsRow ? u"\t" : u"\u2029";
}

QString shownText(const QTextDocument& document, const QString& raw) {
    QString text;
    text.reserve(raw.size());
    qsizetype copied = 0;
    const auto copyUpTo = [&](qsizetype at) {
        text += QStringView(raw).sliced(copied, at - copied);
        copied = at;
    };
    QHash<const QTextList*, int> itemsSeen;
    const QList<NoteNumbers::Mark> marks = NoteNumbers::marks(document);
    qsizetype nextMark = 0;
    const bool hasFrames = !document.rootFrame()->childFrames().isEmpty();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (const QTextList* list = block.textList()) {
            // Counted here: QTextList::itemNumber looks the block up from the
            // start of its list, which a long list pays for at every item.
            const QString marker = TextFormat::listItemMarker(list->format(), itemsSeen[list]++);
            if (!marker.isEmpty()) {
                copyUpTo(block.position());
                text += u"    "_s + marker + u' ';
            }
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!RtfKept::isKept(fragment.charFormat()))
                continue;
            copyUpTo(fragment.position());
            if (RtfKept::kindOf(fragment.charFormat()) == RtfKept::Kind::FootnoteMark) {
                for (int i = 0; i < fragment.length() && nextMark < marks.size(); ++i)
                    text += marks.at(nextMark++).text;
            }
            copied = fragment.position() + fragment.length();
        }
        const int end = block.position() + block.length() - 1;
        if (hasFrames && end < raw.size()) {
            copyUpTo(end);
            text += breakAfter(document, block);
            copied = end + 1;
        }
    }
    copyUpTo(raw.size());
    return text;
}

// The raw text callers see: without the document's closing paragraph mark.
QString rawTextWithoutEnd(const QTextDocument& document) {
    QString raw = document.toRawText();
    const int length = document.characterCount() - 1;
    if (raw.size() > length)
        raw.truncate(length);
    return raw;
}

} // namespace

std::optional<QByteArray> DocumentStreams::readFile(const QString& path, QString* reason) {
    const QString shown = QDir::toNativeSeparators(path);
    const auto fail = [&](const QString& why) -> std::optional<QByteArray> {
        if (reason)
            *reason = shown + u": "_s + why;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (info.isDir())
        return fail(u"it is a folder"_s);
    // A pipe or a device is no document: reading one could wait for a
    // writer, or never end.
    if (info.exists() && !info.isFile())
        return fail(u"it is not a file"_s);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return data;
}

QTextCharFormat DocumentStreams::plainTextFormat(const QFont& font) {
    QTextCharFormat format;
    format.setFontFamilies(QStringList{font.family()});
    if (font.pointSizeF() > 0)
        format.setFontPointSize(font.pointSizeF());
    return format;
}

void DocumentStreams::insertText(QTextCursor& cursor, const QString& text,
                                 const QTextCharFormat& format) {
    QTextCharFormat plain = format;
    plain.clearProperty(QTextFormat::ObjectType);
    cursor.insertText(RichEditText::normalizedBreaks(text), plain);
}

void DocumentStreams::insert(const QByteArray& bytes, StreamFormat format, QTextCursor& cursor,
                             const QTextCharFormat& textFormat) {
    if (format == StreamFormat::Rtf && RtfReader::isRtf(bytes))
        RtfReader::read(bytes, cursor);
    else
        insertText(cursor, PlainTextCodec::decode(bytes), textFormat);
}

void DocumentStreams::fill(QTextDocument& document, const QByteArray& bytes, StreamFormat format,
                           const QFont& textFont) {
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    const QTextCharFormat textFormat = plainTextFormat(textFont);
    if (format != StreamFormat::Rtf || !RtfReader::isRtf(bytes))
        cursor.setBlockCharFormat(textFormat);
    insert(bytes, format, cursor, textFormat);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    document.setModified(false);
}

QString DocumentStreams::rawTextOf(const QByteArray& bytes) {
    QTextDocument document;
    document.setDocumentLayout(new NoLayout(&document));
    fill(document, bytes, StreamFormat::Rtf, QFont());
    return rawTextWithoutEnd(document);
}

QByteArray DocumentStreams::write(const QTextDocument& document, StreamFormat format) {
    return format == StreamFormat::Rtf ? RtfWriter::write(document)
                                       : write(document, format, rawTextWithoutEnd(document));
}

QByteArray DocumentStreams::write(const QTextDocument& document, StreamFormat format,
                                  const QString& raw) {
    if (format == StreamFormat::Rtf)
        return RtfWriter::write(document);
    QString plain = shownText(document, raw);
    plain.replace(kParagraphSeparator, u'\n');
    plain.replace(kLineSeparator, u'\n');
    plain.remove(QChar::ObjectReplacementCharacter);
    return PlainTextCodec::encode(plain);
}

void DocumentStreams::writeFile(const QTextDocument& document, StreamFormat format,
                                const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    const QByteArray bytes = write(document, format);
    if (format == StreamFormat::Rtf) {
        const QString kept = RtfRoundTrip::comparableText(document);
        const QString readBack = RtfRoundTrip::textReadFrom(bytes);
        if (readBack != kept)
            throw RichEditError(
                u"Cannot write %1: it would not read back as the same text, "
                "from %2"_s.arg(shown, RichEditText::firstDifference(kept, readBack)),
                RichEditError::Kind::Unverified);
    }
    QString reason;
    if (!AtomicFile::write(path, bytes, &reason))
        throw RichEditError(u"Cannot write %1: %2"_s.arg(shown, reason));
}

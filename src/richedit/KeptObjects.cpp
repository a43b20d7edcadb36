#include "richedit/KeptObjects.h"

#include "richedit/rtf/RtfKept.h"

#include <algorithm>
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

using namespace Qt::StringLiterals;
using RtfKept::Kind;

namespace {

constexpr qreal kTwipsPerInch = 1440;
constexpr qreal kMarkScale = 0.7; // a footnote's number beside its text

// The resolution the document is laid out at: the zoom's, or the screen's.
qreal dotsPerInch(const QTextDocument* document) {
    const QPaintDevice* device = document->documentLayout()->paintDevice();
    return device != nullptr ? device->logicalDpiY() : 96;
}

QFont fontOf(const QTextFormat& format, const QTextDocument* document) {
    QFont font = format.toCharFormat().font().resolve(document->defaultFont());
    const QPaintDevice* device = document->documentLayout()->paintDevice();
    return device != nullptr ? QFont(font, device) : font;
}

QFont markFont(const QTextFormat& format, const QTextDocument* document) {
    QFont font = fontOf(format, document);
    font.setPointSizeF(font.pointSizeF() * kMarkScale);
    return font;
}

// A picture shown no wider than the page, keeping its proportions.
QSizeF pictureSize(const QTextFormat& format, const QTextDocument* document) {
    QSizeF size =
        format.property(RtfKept::SizeProperty).toSizeF() / kTwipsPerInch * dotsPerInch(document);
    if (size.isEmpty())
        size = QSizeF(32, 32);
    const qreal page = document->pageSize().width() - 2 * document->documentMargin();
    if (page > 0 && size.width() > page)
        size *= page / size.width();
    return size;
}

void drawBox(QPainter* painter, const QRectF& rect, const QString& label) {
    painter->save();
    painter->setPen(QPen(Qt::gray, 1, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    painter->setPen(Qt::gray);
    if (painter->fontMetrics().horizontalAdvance(label) < rect.width())
        painter->drawText(rect, Qt::AlignCenter, label);
    painter->restore();
}

} // namespace

KeptObjects::KeptObjects(QObject* parent)
    : QObject(parent) {}

void KeptObjects::drawIn(QTextDocument& document) {
    if (document.findChild<KeptObjects*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    document.documentLayout()->registerHandler(RtfKept::ObjectType, new KeptObjects(&document));
}

QString KeptObjects::markText(const QTextDocument& document, int position) {
    if (auto* handler = document.findChild<KeptObjects*>(QString(), Qt::FindDirectChildrenOnly))
        return handler->textAt(document, position);
    KeptObjects scratch(nullptr);
    return scratch.textAt(document, position);
}

// Layout asks for every mark's text; the marks are looked for once for each
// state of the text.
QString KeptObjects::textAt(const QTextDocument& document, int position) {
    if (m_revision != document.revision()) {
        m_revision = document.revision();
        m_marks = NoteNumbers::marks(document);
    }
    const auto at =
        std::lower_bound(m_marks.cbegin(), m_marks.cend(), position,
                         [](const NoteNumbers::Mark& mark, int p) { return mark.position < p; });
    return at != m_marks.cend() && at->position == position ? at->text : QString();
}

// Pictures are decoded when first drawn and kept for the next paint, within
// a bound: a document with many pictures opens at once and scrolls smoothly.
const QImage& KeptObjects::imageOf(const QByteArray& rtf) {
    if (const QImage* image = m_images.object(rtf))
        return *image;
    auto* image = new QImage(RtfKept::pictureImage(rtf));
    const qsizetype kilobytes = std::max<qsizetype>(1, image->sizeInBytes() / 1024);
    m_images.insert(rtf, image, kilobytes);
    // A picture larger than the whole cache is not kept; it is drawn once.
    if (const QImage* kept = m_images.object(rtf))
        return *kept;
    m_oversized = *image;
    return m_oversized;
}

QSizeF KeptObjects::intrinsicSize(QTextDocument* document, int positionInDocument,
                                  const QTextFormat& format) {
    switch (RtfKept::kindOf(format)) {
    case Kind::FootnoteMark: {
        const QFontMetricsF small(markFont(format, document));
        const QFontMetricsF text(fontOf(format, document));
        return QSizeF(small.horizontalAdvance(markText(*document, positionInDocument)),
                      text.ascent());
    }
    case Kind::Picture:
    case Kind::Object:
        return pictureSize(format, document);
    case Kind::Comment: {
        const QFontMetricsF text(fontOf(format, document));
        return QSizeF(text.ascent() * 0.6, text.ascent() * 0.8);
    }
    default:
        return QSizeF(0, 0);
    }
}

void KeptObjects::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document,
                             int positionInDocument, const QTextFormat& format) {
    switch (RtfKept::kindOf(format)) {
    case Kind::FootnoteMark: {
        painter->save();
        const QFont font = markFont(format, document);
        painter->setFont(font);
        const QBrush brush = format.toCharFormat().foreground();
        if (brush.style() != Qt::NoBrush)
            painter->setPen(brush.color());
        painter->drawText(QPointF(rect.left(), rect.top() + QFontMetricsF(font).ascent()),
                          markText(*document, positionInDocument));
        painter->restore();
        break;
    }
    case Kind::Picture:
    case Kind::Object: {
        const QImage& image = imageOf(format.property(RtfKept::RtfProperty).toByteArray());
        if (!image.isNull())
            painter->drawImage(rect, image);
        else
            drawBox(painter, rect,
                    RtfKept::kindOf(format) == Kind::Picture ? u"Picture"_s : u"Object"_s);
        break;
    }
    case Kind::Comment:
        painter->save();
        painter->setPen(QColor(0xB0, 0x90, 0x20));
        painter->setBrush(QColor(0xFF, 0xE8, 0x70));
        painter->drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
        painter->restore();
        break;
    default:
        break;
    }
}

#pragma once

#include "richedit/rtf/NoteNumbers.h"

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QList>
#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

// Draws what the editor keeps but cannot show (see RtfKept): a footnote's
// number as a small raised figure, a PNG or JPEG picture at its stored size,
// other pictures and objects as a framed box of that size, a comment as a
// small anchor; the rest takes no room at all. Every document an editor
// shows gets one; sizes follow the layout's paint device, so they zoom with
// the text.
class KeptObjects : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // Lets document draw kept items; the handler lives as long as document.
    static void drawIn(QTextDocument& document);

    // What the footnote or endnote mark at position shows (NoteNumbers).
    static QString markText(const QTextDocument& document, int position);

    QSizeF intrinsicSize(QTextDocument* document, int positionInDocument,
                         const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document,
                    int positionInDocument, const QTextFormat& format) override;

private:
    explicit KeptObjects(QObject* parent);
    QString textAt(const QTextDocument& document, int position);
    const QImage& imageOf(const QByteArray& rtf);

    int m_revision = -1;
    QList<NoteNumbers::Mark> m_marks;
    // Decoded pictures by the RTF they were read from, in kilobytes.
    QCache<QByteArray, QImage> m_images{64 * 1024};
    QImage m_oversized;
};

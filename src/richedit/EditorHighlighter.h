#pragma once

#include <QSyntaxHighlighter>

class QTextEdit;
class QTimer;
class TextMarker;

// What an editor draws over its text and never saves: web and mail
// addresses as links, and the marks of a TextMarker (the misspelled words).
//
// Changing what is drawn re-marks the paragraphs in view at once and the
// rest a few at a time while the window is idle, so switching marks on for
// a novel never freezes the window.
class EditorHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit EditorHighlighter(QTextEdit& editor);
    // Follows the editor to a new document: the links at once, the marks in
    // view and then the rest as above.
    void attach(QTextDocument* document);

    bool urlsShown() const { return m_urlsShown; }
    void setUrlsShown(bool shown);
    TextMarker* marker() const { return m_marker; }
    void setMarker(TextMarker* marker);
    // Whether drawing them is needed at all.
    bool drawsAnything() const { return m_urlsShown || m_marker; }
    // No paragraph is still waiting for its marks.
    bool upToDate() const { return !m_marksDeferred && m_nextBlock < 0; }
    // Draws every paragraph's marks again, as above: what the marker
    // reports has changed.
    void remark();

protected:
    void highlightBlock(const QString& text) override;

private:
    void remarkSlice();
    void deferMarks();

    QTextEdit& m_editor;
    bool m_urlsShown = false;
    TextMarker* m_marker = nullptr;
    QTimer* m_slice;
    int m_nextBlock = -1;
    // While the highlighter goes over a newly attached document in one go,
    // only the quick links are drawn; the marks follow in view and in slices.
    bool m_marksDeferred = false;
};

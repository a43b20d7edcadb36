#pragma once

#include <QChar>
#include <QObject>
#include <QString>

class QAction;
struct ParaAttributes;

// The writing mode that holds for every open document: Normal, Screenplay,
// Stage/Radio Play or Prose. It shows as the middle part of the window
// caption and is kept across runs by its letter.
class WritingModes : public QObject {
    Q_OBJECT

public:
    explicit WritingModes(QObject* parent = nullptr);

    // The radio items of the Mode menu, checked as the mode changes.
    void setModeActions(QAction* normal, QAction* screenplay, QAction* play, QAction* prose);

    QChar modeLetter() const { return m_modeLetter; }
    QChar elementLetter() const { return m_elementLetter; }
    QString captionMode() const { return m_captionMode; }

    void miNormalClick();
    void miScreenClick();
    void miPlayClick();
    void miProseClick();

    // Runs the mode command of letter. A letter that names no mode runs
    // nothing: the mode shown stays, but the letter is kept, so it is written
    // back as it was read.
    void restoreMode(QChar letter);

    static QString captionFor(QChar letter);

    // Sets the element letter from the caret paragraph's indents, compared
    // exactly: in Screenplay mode the first-line indent, in Stage/Radio Play
    // mode the hanging indent. An indent that matches no element, and the
    // other modes, leave the letter as it was.
    void recognizeElement(const ParaAttributes& paragraph);

Q_SIGNALS:
    void captionModeChanged(const QString& captionMode);

private:
    void runModeCommand(QChar letter);

    QChar m_modeLetter = u'N';
    QChar m_elementLetter = u'N';
    QString m_captionMode;
    QAction* m_actions[4] = {};
};

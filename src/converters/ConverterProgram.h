#pragma once

#include "converters/TextConverter.h"

#include <QStringList>

// An outside converter program, speaking the protocol documented in the
// README:
//   PROGRAM --init          exit 0 when it is ready
//   PROGRAM --check FILE    exit 0 when FILE is in its format
//   PROGRAM --import FILE   FILE as RTF on standard output, exit 0
//   PROGRAM --export FILE   RTF on standard input written as FILE, exit 0
// The program runs directly, never through a shell, with the file name as
// one argument, and is stopped when it takes longer than the time limit.
class ConverterProgram : public TextConverter {
public:
    explicit ConverterProgram(QString program, int timeLimitMs = kDefaultTimeLimitMs);

    static constexpr int kDefaultTimeLimitMs = 120000;

    bool initialise(QString* error) override;
    bool isFormatCorrect(const QString& fileName) override;
    std::optional<QByteArray> foreignToRtf(const QString& fileName, QString* error) override;
    bool rtfToForeign(const QTextDocument& document, const QString& fileName,
                      QString* error) override;

private:
    QString m_program;
    int m_timeLimitMs;
};

#pragma once

#include <QString>

class QWidget;
class UiServices;

// Asks before a file the writer named is replaced: true when there is no
// such file yet or the writer answers Yes to "File Already Exists".
bool mayOverwrite(UiServices& ui, QWidget* parent, const QString& path);

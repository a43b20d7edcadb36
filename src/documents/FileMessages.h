#pragma once

#include <QString>

class QWidget;
class UiServices;

// What the writer is told when a document cannot be opened, by Open and by
// Insert File alike: the usual possible reasons, then the system's own.
void showCantOpen(UiServices& ui, QWidget* parent, const QString& reason);

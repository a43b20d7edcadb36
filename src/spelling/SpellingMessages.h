#pragma once

class QWidget;
class SpellChecker;
class UiServices;

// The writer's dictionary file could not be written: the word is accepted
// until the program closes, and the writer is told where it failed.
void ReportWordNotAdded(UiServices& ui, QWidget* parent, const SpellChecker& checker);

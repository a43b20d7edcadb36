#pragma once

#include "converters/BuiltInConverters.h"
#include "converters/TextConverter.h"

#include <functional>
#include <memory>
#include <QSet>
#include <QStringList>

class QTextDocument;
class RichEdit;
class SettingsStore;

enum class ConverterDirection { Export = 0, Import = 1 };

// The converters between foreign formats and documents that this machine
// offers: the built-in ones, then those named in the machine's settings and
// then the user's, in sections "Text Converters/Import/<id>" and
// "Text Converters/Export/<id>" with the values "Name", "Path" (the
// converter program) and "Extensions" (without dots, separated by single
// spaces). A converter named like a built-in one takes its place.
//
// At most one converter is loaded at a time; the Open dialog's file types,
// opening a foreign file and writing one all go through here.
class TextConverters {
public:
    // Shows one of the converters' messages to the writer.
    using ShowMessage = std::function<void(const QString& text)>;

    // builtIns: the converters Quillstone brings; tests choose their own.
    TextConverters(const SettingsStore& machineSettings, const SettingsStore& userSettings,
                   ShowMessage showMessage, QList<BuiltInConverter> builtIns = builtInConverters());
    ~TextConverters();

    // The folder (with its trailing separator) of the program whose two
    // converters for older Word and Write files may be on the machine: the
    // machine settings' "Default" of section "App Paths/WORDPAD.EXE", cut
    // after its last separator. Empty when the value is missing.
    QString WordPadFolder() const;

    // The file types for a file dialog: "Rich Text Format (*.rtf)", the
    // converters, "Plain Text (*.txt)", as "text|pattern|text|pattern".
    QString BuildConverterFilter(ConverterDirection direction) const;
    // One converter name per entry of the filter, in the same order.
    QStringList BuildConverterNames(ConverterDirection direction) const;

    // Loads the converter of this exact name (a later one of the same name
    // wins); false when there is none or its program is not there.
    bool LoadConverter(const QString& name, ConverterDirection direction);
    // Whether the loaded converter starts and takes the file as its format.
    bool ConverterAcceptsFile(const QString& fileName);

    // The file through the named converter into the editor, as RTF.
    bool ImportForeignFile(const QString& fileName, const QString& converterName, RichEdit& editor);
    // The file through the named converter as RTF, for a caller that reads
    // it itself; nothing when it cannot be converted, as the writer is told.
    std::optional<QByteArray> ImportForeignRtf(const QString& fileName,
                                               const QString& converterName);
    // The file through the named converter into an empty document, for a
    // caller that never shows it; false when it cannot be converted, as the
    // writer is told.
    bool ImportForeignDocument(const QString& fileName, const QString& converterName,
                               QTextDocument& document);
    // The document's whole text through the named converter into the file.
    // What the format cannot hold the writer is told once per file, first.
    bool ExportForeignFile(const QString& fileName, const QString& converterName,
                           const QTextDocument& document);

    // The last converter of the direction, in the file types' order, whose
    // extensions hold this one (compared without case); empty when none.
    QString nameForExtension(const QString& extension, ConverterDirection direction) const;
    // Why a file of this name can be neither read nor written as its format
    // says: no converter for it is on this machine. Empty when one is, and
    // for RTF, plain text and names of no foreign format Quillstone knows.
    QString missingConverter(const QString& path, ConverterDirection direction) const;

private:
    // Whether the named converter is loaded and takes the file; the writer
    // is told when it does not.
    bool readyToImport(const QString& fileName, const QString& converterName);
    void tellImportFailed(const QString& fileName, const QString& reason);
    // What the file held that its document leaves out, told once a session.
    void tellLeftOut(const QString& fileName);

    struct Entry {
        QString name;
        QString path; // empty for a built-in converter
        QString extensions;
        int builtIn = -1;
    };

    QList<Entry> entries(ConverterDirection direction) const;
    std::unique_ptr<TextConverter> make(const Entry& entry) const;
    QString wordPadConverter(const QString& name) const;

    const SettingsStore& m_machineSettings;
    const SettingsStore& m_userSettings;
    ShowMessage m_showMessage;
    QList<BuiltInConverter> m_builtIns;
    std::unique_ptr<TextConverter> m_loaded;
    // The files whose writer was told what their format leaves out: once
    // is enough, not at every save.
    QSet<QString> m_toldLosses;
    // The files whose writer was told what opening them left out.
    QSet<QString> m_toldLeftOut;
};

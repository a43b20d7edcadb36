#include "TestMain.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The layers bottom to top; each entry is one folder, or peers joined by
// "|" that may not include one another. A sub-folder without an entry of its
// own belongs to its parent's.
QList<QStringList> parseLayers(const QString& list) {
    QList<QStringList> layers;
    for (const QString& layer : list.split(u',', Qt::SkipEmptyParts))
        layers << layer.split(u'|', Qt::SkipEmptyParts);
    return layers;
}

class LayerCheck {
public:
    LayerCheck(QString root, const QList<QStringList>& layers)
        : m_root(std::move(root)) {
        for (qsizetype level = 0; level < layers.size(); ++level) {
            for (const QString& folder : layers.at(level))
                m_levels.insert(folder, int(level));
        }
    }

    // Every include that reaches a layer above its own or a peer beside it,
    // and every source file in a folder of no layer, one line each.
    QStringList violations() const {
        QStringList found;
        QDirIterator files(m_root, {u"*.h"_s, u"*.cpp"_s}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString relative = QDir(m_root).relativeFilePath(path);
            const QString folder = folderOf(relative);
            // Files directly in the root (the program's main) sit on top.
            if (folder.isEmpty())
                continue;
            const QString owner = unitOf(folder);
            if (owner.isEmpty()) {
                found << u"%1 is in a folder of no layer"_s.arg(relative);
                continue;
            }
            for (const QString& include : includesOf(path)) {
                const QString target = resolve(include, folder);
                if (target.isEmpty())
                    continue;
                const QString reached = unitOf(folderOf(target));
                if (!reached.isEmpty() && !mayInclude(owner, reached)) {
                    found << u"%1 includes %2: %3 may not include %4"_s.arg(relative, include,
                                                                            owner, reached);
                }
            }
        }
        found.sort();
        return found;
    }

private:
    static QString folderOf(const QString& relativePath) {
        const qsizetype slash = relativePath.lastIndexOf(u'/');
        return slash < 0 ? QString() : relativePath.left(slash);
    }

    // The layer entry a folder belongs to: itself or its nearest listed
    // parent; empty when none is listed.
    QString unitOf(QString folder) const {
        while (!folder.isEmpty()) {
            if (m_levels.contains(folder))
                return folder;
            folder = folderOf(folder);
        }
        return {};
    }

    bool mayInclude(const QString& owner, const QString& reached) const {
        return owner == reached || m_levels.value(reached) < m_levels.value(owner);
    }

    static QStringList includesOf(const QString& path) {
        static const QRegularExpression include(u"^\\s*#\\s*include\\s*\"([^\"]+)\""_s,
                                                QRegularExpression::MultilineOption);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {u"<unreadable>"_s};
        QStringList names;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& match : include.globalMatch(text))
            names << match.captured(1);
        return names;
    }

    // The file an include names, looked for as the compiler does: beside
    // the including file first, then from the root ("shell/Shell.h"). Empty
    // when it names no file under the root (a generated file).
    QString resolve(const QString& include, const QString& folder) const {
        const QDir root(m_root);
        for (const QString& candidate : QStringList{folder + u'/' + include, include}) {
            const QString cleaned = QDir::cleanPath(candidate);
            if (!cleaned.startsWith(u"../"_s) && QFileInfo::exists(root.filePath(cleaned)))
                return cleaned;
        }
        return {};
    }

    QString m_root;
    QHash<QString, int> m_levels;
};

const QList<QStringList> kSampleLayers = parseLayers(u"core,rich/rtf,rich,shell,one|two,app"_s);

} // namespace

class TestLayers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void checkFindsWhatCrossesTheLayers_data();
    void checkFindsWhatCrossesTheLayers();
    void sourcesKeepTheLayerOrder();
};

// A small tree of its own for each case: the files and what each includes.
void TestLayers::checkFindsWhatCrossesTheLayers_data() {
    QTest::addColumn<QStringList>("files"); // "path: include, include"
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("a layer includes those below it")
        << QStringList{u"core/A.h:"_s,
                       u"rich/B.cpp: core/A.h, rich/B.h"_s,
                       u"rich/B.h:"_s,
                       u"app/W.cpp: one/F.h, two/G.h, shell/S.h"_s,
                       u"one/F.h:"_s,
                       u"two/G.h:"_s,
                       u"shell/S.h: rich/B.h, core/A.h"_s}
        << QStringList();
    QTest::newRow("a layer includes one above it")
        << QStringList{u"core/A.cpp: shell/S.h"_s, u"shell/S.h:"_s}
        << QStringList{u"core/A.cpp includes shell/S.h: core may not include shell"_s};
    QTest::newRow("a feature includes its peer")
        << QStringList{u"one/F.cpp: two/G.h"_s, u"two/G.h: one/F.h"_s, u"one/F.h:"_s}
        << QStringList{u"one/F.cpp includes two/G.h: one may not include two"_s,
                       u"two/G.h includes one/F.h: two may not include one"_s};
    QTest::newRow("a sub-folder listed below its parent")
        << QStringList{u"rich/rtf/R.cpp: R.h, rich/E.h"_s, u"rich/rtf/R.h:"_s, u"rich/E.h:"_s,
                       u"rich/E.cpp: rich/rtf/R.h"_s}
        << QStringList{u"rich/rtf/R.cpp includes rich/E.h: rich/rtf may not include rich"_s};
    QTest::newRow("a sub-folder not listed belongs to its parent")
        << QStringList{u"one/parts/P.cpp: one/F.h, app/W.h"_s, u"one/F.h: parts/P.h"_s,
                       u"one/parts/P.h:"_s, u"app/W.h:"_s}
        << QStringList{u"one/parts/P.cpp includes app/W.h: one may not include app"_s};
    QTest::newRow("an include is looked for beside its file first")
        << QStringList{u"core/A.cpp: shell/S.h, B.h"_s, u"core/shell/S.h:"_s, u"shell/S.h:"_s,
                       u"core/B.h:"_s}
        << QStringList();
    QTest::newRow("the program's main includes anything")
        << QStringList{u"main.cpp: app/W.h, core/A.h"_s, u"app/W.h:"_s, u"core/A.h:"_s}
        << QStringList();
    QTest::newRow("includes of no file under the root are not ours")
        << QStringList{u"core/A.cpp: moc_A.cpp, A.moc"_s} << QStringList();
    QTest::newRow("a folder of no layer")
        << QStringList{u"output/Print.cpp: core/A.h"_s, u"core/A.h:"_s}
        << QStringList{u"output/Print.cpp is in a folder of no layer"_s};
}

void TestLayers::checkFindsWhatCrossesTheLayers() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, expected);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString& entry : files) {
        const qsizetype colon = entry.indexOf(u':');
        const QString path = root.filePath(entry.left(colon));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Comments and angle includes around the real ones are never read as ours.
        QByteArray text = "// #include \"app/W.h\"\n#include <QString>\n";
        for (const QString& include : entry.mid(colon + 1).split(u',', Qt::SkipEmptyParts))
            text += "#include \"" + include.trimmed().toUtf8() + "\"\n";
        file.write(text);
    }
    expected.sort();
    QCOMPARE(LayerCheck(root.path(), kSampleLayers).violations(), expected);
}

void TestLayers::sourcesKeepTheLayerOrder() {
    const QList<QStringList> layers = parseLayers(QStringLiteral(QUILLSTONE_LAYER_LIST));
    QVERIFY(layers.size() > 1);
    const QStringList violations =
        LayerCheck(QStringLiteral(QUILLSTONE_SOURCE_DIR), layers).violations();
    QVERIFY2(violations.isEmpty(), qPrintable(u"\n"_s + violations.join(u'\n')));
}

QUILLSTONE_TEST_GUILESS_MAIN(TestLayers)
#include "tst_layers.moc"

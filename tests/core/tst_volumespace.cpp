// The volume a backup folder lies on: an existing folder, one not made yet
// (judged where it would be made), and paths that name no place.

#include "core/VolumeSpace.h"
#include "TestMain.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestVolumeSpace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void existingFolderHasItsVolumesRoom();
    void missingFolderIsJudgedByItsNearestParent();
    void pathsNamingNoPlaceHaveNoVolume_data();
    void pathsNamingNoPlaceHaveNoVolume();
};

void TestVolumeSpace::existingFolderHasItsVolumesRoom() {
    QTemporaryDir dir;
    const std::optional<VolumeSpace> volume = VolumeSpace::of(dir.path());
    QVERIFY(volume);
    QVERIFY(volume->totalBytes > 0);
    QVERIFY(volume->freeBytes >= 0 && volume->freeBytes <= volume->totalBytes);
}

void TestVolumeSpace::missingFolderIsJudgedByItsNearestParent() {
    QTemporaryDir dir;
    const std::optional<VolumeSpace> missing = VolumeSpace::of(dir.filePath(u"not/made/yet/"_s));
    QVERIFY(missing);
    QCOMPARE(missing->totalBytes, VolumeSpace::of(dir.path())->totalBytes);
}

void TestVolumeSpace::pathsNamingNoPlaceHaveNoVolume_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << QString();
    QTest::newRow("relative") << u"backups/"_s;
}

void TestVolumeSpace::pathsNamingNoPlaceHaveNoVolume() {
    QFETCH(QString, path);
    QVERIFY(!VolumeSpace::of(path));
}

QUILLSTONE_TEST_MAIN(TestVolumeSpace)
#include "tst_volumespace.moc"

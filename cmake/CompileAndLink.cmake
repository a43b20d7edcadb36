# How every target is compiled and linked: the linker, the sanitizers, and
# Qt's headers parsed once for all. On a two-core machine the build is most
# of a test run, so these decide how long a change takes to check.

include(CheckLinkerFlag)

# Each target's files compile in batches of eight, one file to the compiler
# each: Qt's headers are parsed once a batch instead of once a file, which
# more than halves a clean build. A change to one file recompiles its batch.
set(CMAKE_UNITY_BUILD ON CACHE BOOL "Compile each target's files in batches")
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8 CACHE STRING "Files in one batch")

# As many compilers at once as there are cores: more only make them wait for
# each other and for memory, which is slower on two cores.
cmake_host_system_information(RESULT quillstone_cores QUERY NUMBER_OF_LOGICAL_CORES)
set_property(GLOBAL APPEND PROPERTY JOB_POOLS compile=${quillstone_cores})
set(CMAKE_JOB_POOL_COMPILE compile)

# mold links a test program in a fraction of the time ld takes; lld is the
# next best. The first one the compiler accepts is used.
if(NOT QUILLSTONE_LINKER_CHECKED)
  foreach(linker mold lld)
    check_linker_flag(CXX -fuse-ld=${linker} quillstone_links_with_${linker})
    if(quillstone_links_with_${linker})
      set(QUILLSTONE_LINKER ${linker} CACHE STRING "The linker every target links with")
      break()
    endif()
  endforeach()
  set(QUILLSTONE_LINKER_CHECKED ON CACHE INTERNAL "")
endif()
if(QUILLSTONE_LINKER)
  add_link_options(-fuse-ld=${QUILLSTONE_LINKER})
endif()

# AddressSanitizer and UndefinedBehaviorSanitizer over everything built here:
# use after free and calls into half-destroyed widgets pass the plain tests
# unseen. Any finding stops the program, so a test that meets one fails. The
# fuzz target needs them too, so one build serves the sanitized tests and the
# fuzzer.
if(QUILLSTONE_SANITIZE OR QUILLSTONE_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Precompiled headers: the Qt headers the files include most, in two sets. A
# target reuses the set whose Qt modules it links (reusing needs the same flags
# and at least the same Qt definitions), so each set is compiled once per build
# instead of once per file. Qt Test stays out: it defines the folder of each
# test program, which no shared set can match.
function(quillstone_pch_target name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK;HEADERS")
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PrecompiledHeaders.cpp)
  target_link_libraries(${name} PRIVATE ${arg_LINK} quillstone_warnings)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()

set(quillstone_core_headers
  <algorithm> <functional> <memory> <optional> <utility> <vector>
  <QByteArray> <QByteArrayView> <QChar> <QCoreApplication> <QDateTime> <QDir> <QFile>
  <QFileInfo> <QHash> <QList> <QLocale> <QObject> <QRegularExpression> <QStandardPaths>
  <QString> <QStringList> <QStringView> <QTemporaryDir> <QTimer>)
set(quillstone_widgets_headers ${quillstone_core_headers}
  <QAbstractTextDocumentLayout> <QAction> <QApplication> <QCheckBox> <QColor> <QComboBox>
  <QDialog> <QFont> <QGridLayout> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget>
  <QMenu> <QPainter> <QPointer> <QPushButton> <QTabWidget> <QTextBlock> <QTextCharFormat>
  <QTextCursor> <QTextDocument> <QTextList> <QToolButton> <QVBoxLayout> <QWidget>)

quillstone_pch_target(quillstone_pch_core LINK Qt6::Core HEADERS ${quillstone_core_headers})
quillstone_pch_target(quillstone_pch_widgets LINK Qt6::Widgets
  HEADERS ${quillstone_widgets_headers})

# quillstone_precompiled(target set): target compiles with the set's headers
# (core or widgets) already parsed.
function(quillstone_precompiled target set)
  target_precompile_headers(${target} REUSE_FROM quillstone_pch_${set})
endfunction()

# The coverage that -fsanitize=fuzzer-no-link adds, spelled out: the option
# itself would make a file's flags differ from the shared headers' and clang
# would refuse them. For the code a fuzz target wants to see explored.
set(QUILLSTONE_FUZZ_COVERAGE
  -fsanitize-coverage=inline-8bit-counters,indirect-calls,trace-cmp,pc-table,stack-depth)

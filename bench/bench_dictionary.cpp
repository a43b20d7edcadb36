// Times a Dictionary look-up as the command makes it: the system's English
// thesaurus opened (it is loaded for each look-up and released after), a
// word looked up, the thesaurus closed; median of several runs. Prints its
// figures; nothing fails on a number.

#include "BenchTiming.h"
#include "dictionary/Thesaurus.h"

#include <cstdio>
#include <QCoreApplication>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList folders{u"/usr/share/mythes"_s};
    if (!Thesaurus::open(folders, {u"en_US"_s})) {
        std::printf("dictionary: no thesaurus installed\n");
        return 0;
    }
    qsizetype meanings = 0;
    const double ms = medianMs(9, [&] {
        const std::unique_ptr<Thesaurus> thesaurus = Thesaurus::open(folders, {u"en_US"_s});
        meanings = thesaurus->lookUp(u"Happy"_s).size();
    });
    std::printf("dictionary: open the English thesaurus and look up \"Happy\" (%lld meanings): "
                "%.1f ms (median of 9)\n",
                static_cast<long long>(meanings), ms);
    return 0;
}

// Writes the backup in a loop, the small and the large respondent in turn,
// until it is killed (or after 30 s). Argument: the temporary folder to use.
// Prints one line once it is about to write.

#include "results/ResultsFiles.h"
#include "support/CrashFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

class GivenTemp final : public FolderSeam
{
public:
    explicit GivenTemp(const QString &Temp) : Temp(Temp) {}
    QString TempLocation() const override { return Temp; }

private:
    QString Temp;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication Application(argc, argv);
    if (argc != 2)
        return 2;
    const GivenTemp Folders(QString::fromLocal8Bit(argv[1]));
    const TResultsStore Store({}, Folders);
    const auto Small = CrashPerson(false);
    const auto Large = CrashPerson(true);
    std::puts("writing");
    std::fflush(stdout);
    QElapsedTimer Clock;
    Clock.start();
    for (bool Big = false; Clock.elapsed() < 30000; Big = !Big) {
        if (!Store.WriteResultsFile(Store.BackupFileName(), Big ? *Large : *Small, QStringLiteral("Лицей №2"),
                                    QStringLiteral("К-17")))
            return 1;
    }
    return 0;
}

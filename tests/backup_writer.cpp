// Writes the backup in a loop, the small and the large respondent in turn,
// until it is killed, its parent ends (on Linux), MaxWrites were written or
// MaxSeconds have passed, so that a writer whose test was killed does not go
// on writing. Argument: the temporary folder to use.
// Prints "writing" once it is about to write, then "written" after every
// write that has returned.

#include "results/ResultsFiles.h"
#include "support/CrashFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cstdio>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace {

// Far more than a kill within its first moments lets it write.
constexpr int MaxWrites = 20000;
constexpr int MaxSeconds = 60;

} // namespace

int main(int argc, char *argv[])
{
#ifdef Q_OS_LINUX
    const pid_t Parent = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != Parent) // the parent ended before the call
        return 3;
#endif
    const QDeadlineTimer Deadline(MaxSeconds * 1000);
    QCoreApplication Application(argc, argv);
    if (argc != 2)
        return 2;
    const GivenTemp Folders(QString::fromLocal8Bit(argv[1]));
    const TResultsStore Store({}, Folders);
    const auto Small = CrashPerson(false);
    const auto Large = CrashPerson(true);
    std::puts("writing");
    std::fflush(stdout);
    bool Big = false;
    for (int Write = 0; Write < MaxWrites && !Deadline.hasExpired(); ++Write, Big = !Big) {
        if (!Store.WriteResultsFile(Store.BackupFileName(), Big ? *Large : *Small, QStringLiteral("Лицей №2"),
                                    QStringLiteral("К-17")))
            return 1;
        std::puts("written");
        std::fflush(stdout);
    }
    return 0;
}

// The answers files: building the largest document of the catalogue (every
// slot answered), and the backup write (WriteResultsFile to
// BackupFileName) against one plain write+fsync of the same bytes in the same
// folder.
//
//   bench_results [--rounds N]
#include "BenchFigures.h"

#include "app/TestUnit.h"
#include "model/Catalogue.h"
#include "model/Commons.h"
#include "results/ResultsFiles.h"
#include "results/ResultsWriter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

const QString Institution = QStringLiteral("Лицей №2");
const QString Respondent = QStringLiteral("К-17");

// Backups go below a folder of the bench's own in the system's temporary
// folder, on the same file system as the program's, never to the user's.
class BenchFolders final : public FolderSeam
{
public:
    explicit BenchFolders(QString Temp) : Temp(std::move(Temp)) {}
    QString TempLocation() const override { return Temp; }

private:
    QString Temp;
};

// A respondent of the category with every slot of every test answered; the
// testing window's frames make the artifacts, as they do for the program.
std::unique_ptr<TPerson> WholeRespondent(TTestForm &Form, const TPosition &Position)
{
    auto Person = std::make_unique<TPerson>(Position.Name);
    Form.BuildTestPages(Person.get());
    for (TArtifact *Artifact : std::as_const(Person->Artifacts)) {
        for (QString &Answer : Artifact->Answers)
            Answer = QStringLiteral("3б");
    }
    return Person;
}

// The plain write the backup is measured against.
bool WriteAndSync(const QString &Path, const QByteArray &Bytes)
{
#if defined(Q_OS_UNIX)
    const int Fd =
        ::open(QFile::encodeName(Path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (Fd < 0)
        return false;
    const bool Written =
        ::write(Fd, Bytes.constData(), static_cast<size_t>(Bytes.size())) == Bytes.size() && ::fsync(Fd) == 0;
    return ::close(Fd) == 0 && Written;
#else
    QFile File(Path);
    return File.open(QIODevice::WriteOnly | QIODevice::Truncate) && File.write(Bytes) == Bytes.size() &&
           File.flush();
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication Application(argc, argv);
    int Rounds = 200;
    const QStringList Arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < Arguments.size(); i += 2) {
        if (Arguments.at(i) == u"--rounds")
            Rounds = std::max(1, Arguments.at(i + 1).toInt());
    }
    BuildCatalogue();

    std::vector<std::unique_ptr<TPerson>> People;
    const TPerson *Largest = nullptr;
    QString LargestName;
    qsizetype LargestBytes = 0;
    {
        TTestForm Form;
        for (const TPosition *Position : std::as_const(PositionList)) {
            People.push_back(WholeRespondent(Form, *Position));
            const TPerson &Person = *People.back();
            const qsizetype Size =
                ResultsDocument(Person, CleanName(Institution), CleanName(Respondent)).size();
            if (Size > LargestBytes) {
                LargestBytes = Size;
                Largest = &Person;
                LargestName = Position->Name;
            }
        }
    }
    if (!Largest)
        return 1;

    // The document as the backup builds it: both texts cleaned, then written.
    QList<double> BuildUs;
    QByteArray Bytes;
    for (int Round = 0; Round < 10 * Rounds; ++Round) {
        const std::int64_t Start = Bench::Now();
        Bytes = ResultsDocument(*Largest, CleanName(Institution), CleanName(Respondent));
        BuildUs.append(static_cast<double>(Bench::Now() - Start) / 1e3);
    }

    QTemporaryDir Temp(QDir::tempPath() + QStringLiteral("/lumera-bench-XXXXXX"));
    if (!Temp.isValid())
        return 1;
    const BenchFolders Folders(Temp.path());
    const TResultsStore Store(nullptr, Folders);
    const QString Limit = QDir(Store.BackupFileName()).absolutePath() + QStringLiteral(".limit");
    QList<double> BackupUs, LimitUs, PairRatios;
    for (int Round = 0; Round < Rounds; ++Round) {
        std::int64_t Start = Bench::Now();
        if (!Store.WriteResultsFile(Store.BackupFileName(), *Largest, Institution, Respondent))
            return 1;
        const double Backup = static_cast<double>(Bench::Now() - Start) / 1e3;
        Start = Bench::Now();
        if (!WriteAndSync(Limit, Bytes))
            return 1;
        const double Plain = static_cast<double>(Bench::Now() - Start) / 1e3;
        BackupUs.append(Backup);
        LimitUs.append(Plain);
        PairRatios.append(Backup / Plain);
    }
    ReleaseCatalogue();

    const double Build = Bench::Median(BuildUs);
    Bench::Report(QStringLiteral("building the largest respondent's document (%1, %2 bytes)")
                      .arg(LargestName)
                      .arg(LargestBytes),
                  QStringLiteral("%1 us (median of %2; p90 %3 us)")
                      .arg(Build, 0, 'f', 0)
                      .arg(BuildUs.size())
                      .arg(Bench::Percentile(BuildUs, 0.9), 0, 'f', 0),
                  QStringLiteral("<= 100 us"), Build <= 100);
    const double Ratio = Bench::Median(BackupUs) / Bench::Median(LimitUs);
    Bench::Report(
        QStringLiteral("the backup write, vs one write+fsync of its bytes (medians of %1 pairs)").arg(Rounds),
        QStringLiteral("%1 us vs %2 us: %3x (per pair %4x)")
            .arg(Bench::Median(BackupUs), 0, 'f', 0)
            .arg(Bench::Median(LimitUs), 0, 'f', 0)
            .arg(Ratio, 0, 'f', 2)
            .arg(Bench::Median(PairRatios), 0, 'f', 2),
        QStringLiteral("<= 2x"), Ratio <= 2);
    return 0;
}

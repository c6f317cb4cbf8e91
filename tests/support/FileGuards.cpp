#include "support/FileGuards.h"

#include <QDir>
#include <QFile>
#include <QProcess>

QString Native(const QString &Path)
{
    return QDir::toNativeSeparators(Path);
}

QByteArray Read(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

bool Write(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

QStringList Entries(const QString &Folder)
{
    return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

int Mode(const QString &Path)
{
    const QFileDevice::Permissions Rights = QFile::permissions(Path);
    int Result = 0;
    const QFileDevice::Permission Bits[] = {
        QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner,
        QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ExeGroup,
        QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther};
    for (const QFileDevice::Permission Bit : Bits)
        Result = Result << 1 | (Rights.testFlag(Bit) ? 1 : 0);
    return Result;
}

bool Run(const QString &Program, const QStringList &Arguments)
{
    QProcess Process;
    Process.start(Program, Arguments);
    return Process.waitForFinished(10000) && Process.exitStatus() == QProcess::NormalExit &&
           Process.exitCode() == 0;
}

bool RightsBind(const QString &Folder)
{
    const QString Probe = Folder + QStringLiteral("/rights-probe");
    Write(Probe, "x");
    QFile::setPermissions(Probe, QFileDevice::ReadOwner);
    QFile File(Probe);
    const bool Bound = !File.open(QIODevice::WriteOnly | QIODevice::Append);
    File.close();
    QFile::setPermissions(Probe, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(Probe);
    return Bound;
}

Immutable::Immutable(const QString &Path)
    : Path(Path), Set(Run(QStringLiteral("chattr"), {QStringLiteral("+i"), Path}))
{
}

Immutable::~Immutable()
{
    if (Set)
        Run(QStringLiteral("chattr"), {QStringLiteral("-i"), Path});
}

ReadOnlyFolder::ReadOnlyFolder(const QString &Path) : Path(Path)
{
    if (RightsBind(Path))
        Set = QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    else
        Attribute.emplace(Path);
    Set = Set || (Attribute && Attribute->Set);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TinyDisk::TinyDisk(const QString &Folder)
    : Folder(Folder), Mounted(Run(QStringLiteral("mount"),
                                  {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                   QStringLiteral("size=64k"), QStringLiteral("tmpfs"), Folder}))
{
}

TinyDisk::~TinyDisk()
{
    if (Mounted)
        Run(QStringLiteral("umount"), {Folder});
}

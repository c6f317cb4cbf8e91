/*
 * Creates four subfolders inside one temporary directory and reports them as desktop, temp,
 * default temp and root; all vanish with the directory.
 */
#include "support/TempFolders.h"

#include <QDir>

TempFolders::TempFolders()
    : Desktop(Dir.filePath(QStringLiteral("Desktop"))), Temp(Dir.filePath(QStringLiteral("Temp"))),
      DefaultTemp(Dir.filePath(QStringLiteral("DefaultTemp"))),
      Root(Dir.filePath(QStringLiteral("Root")) + u'/')
{
    QDir().mkpath(Desktop);
    QDir().mkpath(Temp);
    QDir().mkpath(DefaultTemp);
    QDir().mkpath(Root);
}

QString TempFolders::Assessment() const
{
    return Desktop + QStringLiteral("/Evaluation/Assessment");
}

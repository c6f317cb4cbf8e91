#pragma once

#include <QByteArray>
#include <QString>

// The system's texts are Windows-1251 by definition. These convert at the
// places where bytes matter; a character the code page cannot hold becomes
// "?", as an ANSI program would see it.

// The Windows-1251 bytes of a text.
QByteArray ToAnsi(QStringView Text);

// The text of Windows-1251 bytes.
QString FromAnsi(QByteArrayView Bytes);

// True when every character of the text has a Windows-1251 byte.
bool IsAnsiRepresentable(QStringView Text);

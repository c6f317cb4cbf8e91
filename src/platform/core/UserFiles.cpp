/*
 * Makes and recognises the random part of staging file names.
 */
#include "platform/core/UserFiles.h"

#include <QRandomGenerator>

namespace {

constexpr int StagingPartDigits = 16;

} // namespace

QString NewStagingPart()
{
    // A 64-bit value in base 16, left-padded with '0' to 16 digits in lowercase, so it matches
    // IsStagingPart below.
    return QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), StagingPartDigits, 16,
                                    QChar(u'0'));
}

bool IsStagingPart(QStringView Part)
{
    if (Part.size() != StagingPartDigits)
        return false;
    for (const QChar C : Part) {
        if (!((C >= u'0' && C <= u'9') || (C >= u'a' && C <= u'f')))
            return false;
    }
    return true;
}

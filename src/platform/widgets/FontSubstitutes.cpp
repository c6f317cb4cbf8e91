/*
 * Replaces Qt's substitution lists for three Windows faces with faces of similar metrics or look,
 * used where those faces are missing.
 */
#include "platform/widgets/FontSubstitutes.h"

#include <QFont>
#include <QStringList>

void InstallFontSubstitutes()
{
    struct Substitute
    {
        QString Face;
        QStringList Fallbacks;
    };
    const Substitute Table[] = {
        {QStringLiteral("Times New Roman"),
         {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}},
        {QStringLiteral("Tahoma"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Comic Sans MS"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
    };
    // Qt's own table may name faces of old X11 systems ("times") first.
    for (const Substitute &Entry : Table) {
        // Removing first makes the listed fallbacks the only ones, in this order, because
        // insertSubstitutions appends to Qt's list.
        QFont::removeSubstitutions(Entry.Face);
        QFont::insertSubstitutions(Entry.Face, Entry.Fallbacks);
    }
}

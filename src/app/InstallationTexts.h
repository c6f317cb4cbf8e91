#pragma once

#include <QStringView>

// The texts of this installation that name its people and bodies. Each
// edition puts its own here; nothing else in the program names them.
namespace Installation {

// The head of the author team: "под руководством " and the name, ending in a comma.
inline constexpr QStringView TeamHead = u"под руководством руководителя проекта,";
// That person's role in an association: "научного координатора " and its name.
inline constexpr QStringView Coordinator = u"научного координатора ассоциации образовательных организаций";
// The developer's name, shown after "Разработчик программы: ".
inline constexpr QStringView Developer = u"группа разработки проекта";
// The state bodies that the reviewing institutions are subordinate to
// (completes "... подведомственных").
inline constexpr QStringView SupervisingBodies = u"органам управления образованием региона";
// The expert-review mark naming an institute (not shown).
inline constexpr QStringView ReviewMark = u"Экспертиза научно-методического института";
// The region's name (not shown).
inline constexpr QStringView Region = u"Регион";

} // namespace Installation

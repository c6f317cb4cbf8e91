#include "model/MiddleLearner.h"

// The five word and number tasks of the mental-development test for grades 8 and 9. Each item has
// exactly one answer that the school course of those grades supports; the comment after an item
// names it, so that a reviewer can check the key without solving the task.

// A question with its gap, then five single-word options; the items run through the subjects of
// the course (literature, geography, chemistry, Russian, physics, geometry, biology, art, history).
const QStringList Shtur1Items = {
    QStringLiteral("Кто написал \"Муму\" - ___________?"),
    QStringLiteral("Гоголь"),
    QStringLiteral("Тургенев"),
    QStringLiteral("Пушкин"),
    QStringLiteral("Толстой"),
    QStringLiteral("Чехов"), // б) Тургенев
    QStringLiteral("Какая река самая длинная в Европе - ____________?"),
    QStringLiteral("Дунай"),
    QStringLiteral("Днепр"),
    QStringLiteral("Урал"),
    QStringLiteral("Рейн"),
    QStringLiteral("Волга"), // д) Волга
    QStringLiteral("Какой газ составляет большую часть воздуха - ___________?"),
    QStringLiteral("кислород"),
    QStringLiteral("водород"),
    QStringLiteral("азот"),
    QStringLiteral("гелий"),
    QStringLiteral("аргон"), // в) азот
    QStringLiteral("Как называется часть слова, которая стоит перед корнем, - ______________?"),
    QStringLiteral("приставка"),
    QStringLiteral("суффикс"),
    QStringLiteral("окончание"),
    QStringLiteral("основа"),
    QStringLiteral("постфикс"), // а) приставка
    QStringLiteral("Как называется единица измерения силы электрического тока - ______________?"),
    QStringLiteral("вольт"),
    QStringLiteral("ватт"),
    QStringLiteral("джоуль"),
    QStringLiteral("ампер"),
    QStringLiteral("ньютон"), // г) ампер
    QStringLiteral("Как называется отрезок, соединяющий центр окружности с любой ее точкой, - "
                   "_________________?"),
    QStringLiteral("диаметр"),
    QStringLiteral("радиус"),
    QStringLiteral("хорда"),
    QStringLiteral("медиана"),
    QStringLiteral("касательная"), // б) радиус
    QStringLiteral("Как называется процесс образования органических веществ в листьях на свету - "
                   "________________?"),
    QStringLiteral("дыхание"),
    QStringLiteral("испарение"),
    QStringLiteral("фотосинтез"),
    QStringLiteral("брожение"),
    QStringLiteral("опыление"), // в) фотосинтез
    QStringLiteral("Как называется жанр живописи, посвященный изображению природы, - _______________?"),
    QStringLiteral("портрет"),
    QStringLiteral("натюрморт"),
    QStringLiteral("автопортрет"),
    QStringLiteral("карикатура"),
    QStringLiteral("пейзаж"), // д) пейзаж
    QStringLiteral("Как называется крупнейшее сражение Отечественной войны 1812 года - _______________?"),
    QStringLiteral("Бородинское"),
    QStringLiteral("Полтавское"),
    QStringLiteral("Куликовское"),
    QStringLiteral("Чесменское"),
    QStringLiteral("Ледовое"), // а) Бородинское
    QStringLiteral("Как называется переход теплоты от нагретой части твердого тела к холодной - "
                   "__________________?"),
    QStringLiteral("конвекция"),
    QStringLiteral("излучение"),
    QStringLiteral("испарение"),
    QStringLiteral("теплопроводность"),
    QStringLiteral("кипение"), // г) теплопроводность
};

// A word, then four words of which one is its synonym; the others sound alike or belong to the
// same field without meaning the same.
const QStringList Shtur2Items = {
    QStringLiteral("огромный"),
    QStringLiteral("громкий"),
    QStringLiteral("тяжелый"),
    QStringLiteral("громадный"),
    QStringLiteral("высокий"), // в) громадный
    QStringLiteral("ложь"),
    QStringLiteral("хитрость"),
    QStringLiteral("неправда"),
    QStringLiteral("шутка"),
    QStringLiteral("тайна"), // б) неправда
    QStringLiteral("скупой"),
    QStringLiteral("бедный"),
    QStringLiteral("строгий"),
    QStringLiteral("скромный"),
    QStringLiteral("жадный"), // г) жадный
    QStringLiteral("знаменитый"),
    QStringLiteral("известный"),
    QStringLiteral("опытный"),
    QStringLiteral("талантливый"),
    QStringLiteral("знающий"), // а) известный
    QStringLiteral("ошибка"),
    QStringLiteral("неудача"),
    QStringLiteral("вина"),
    QStringLiteral("промах"),
    QStringLiteral("обман"), // в) промах
    QStringLiteral("отчетливый"),
    QStringLiteral("отчаянный"),
    QStringLiteral("ясный"),
    QStringLiteral("подробный"),
    QStringLiteral("медленный"), // б) ясный
    QStringLiteral("бесстрашный"),
    QStringLiteral("безрассудный"),
    QStringLiteral("упрямый"),
    QStringLiteral("бесчестный"),
    QStringLiteral("отважный"), // г) отважный
    QStringLiteral("прилежный"),
    QStringLiteral("старательный"),
    QStringLiteral("послушный"),
    QStringLiteral("вежливый"),
    QStringLiteral("прилегающий"), // а) старательный
    QStringLiteral("апатия"),
    QStringLiteral("усталость"),
    QStringLiteral("равнодушие"),
    QStringLiteral("печаль"),
    QStringLiteral("болезнь"), // б) равнодушие
    QStringLiteral("самостоятельность"),
    QStringLiteral("ответственность"),
    QStringLiteral("уверенность"),
    QStringLiteral("независимость"),
    QStringLiteral("решительность"), // в) независимость
};

// An analogy, then five options. The colons stand between one blank on each side and the equals
// sign between two, so that the two pairs read apart.
const QStringList Shtur3Items = {
    QStringLiteral("вода : жажда  =  еда : ?"),
    QStringLiteral("голод"),
    QStringLiteral("хлеб"),
    QStringLiteral("сытость"),
    QStringLiteral("обед"),
    QStringLiteral("вкус"), // а) голод: water quenches thirst, food hunger
    QStringLiteral("врач : больница  =  учитель : ?"),
    QStringLiteral("ученик"),
    QStringLiteral("урок"),
    QStringLiteral("директор"),
    QStringLiteral("книга"),
    QStringLiteral("школа"), // д) школа: where each works
    QStringLiteral("птица : гнездо  =  медведь : ?"),
    QStringLiteral("лес"),
    QStringLiteral("берлога"),
    QStringLiteral("малина"),
    QStringLiteral("зима"),
    QStringLiteral("мед"), // б) берлога: the animal's dwelling
    QStringLiteral("шуба : мороз  =  зонт : ?"),
    QStringLiteral("туча"),
    QStringLiteral("лужа"),
    QStringLiteral("осень"),
    QStringLiteral("дождь"),
    QStringLiteral("небо"), // г) дождь: what it protects from
    QStringLiteral("начало : конец  =  рассвет : ?"),
    QStringLiteral("утро"),
    QStringLiteral("солнце"),
    QStringLiteral("закат"),
    QStringLiteral("полдень"),
    QStringLiteral("ночь"), // в) закат: opposites
    QStringLiteral("шахматы : доска  =  футбол : ?"),
    QStringLiteral("поле"),
    QStringLiteral("мяч"),
    QStringLiteral("ворота"),
    QStringLiteral("судья"),
    QStringLiteral("тренер"), // а) поле: where the game is played
    QStringLiteral("часы : время  =  термометр : ?"),
    QStringLiteral("ртуть"),
    QStringLiteral("погода"),
    QStringLiteral("больной"),
    QStringLiteral("жара"),
    QStringLiteral("температура"), // д) температура: what the instrument measures
    QStringLiteral("игла : портной  =  кисть : ?"),
    QStringLiteral("краски"),
    QStringLiteral("художник"),
    QStringLiteral("картина"),
    QStringLiteral("мольберт"),
    QStringLiteral("холст"), // б) художник: the tool and who works with it
    QStringLiteral("страница : книга  =  кадр : ?"),
    QStringLiteral("экран"),
    QStringLiteral("фотография"),
    QStringLiteral("фильм"),
    QStringLiteral("режиссер"),
    QStringLiteral("камера"), // в) фильм: a part and its whole
    QStringLiteral("писатель : роман  =  композитор : ?"),
    QStringLiteral("симфония"),
    QStringLiteral("оркестр"),
    QStringLiteral("рояль"),
    QStringLiteral("дирижер"),
    QStringLiteral("слушатель"), // а) симфония: the author and a work of his
    QStringLiteral("береза : дерево  =  скрипка : ?"),
    QStringLiteral("смычок"),
    QStringLiteral("струна"),
    QStringLiteral("оркестр"),
    QStringLiteral("мелодия"),
    QStringLiteral("музыкальный инструмент"), // д) музыкальный инструмент: a kind and its class
    QStringLiteral("Москва : столица России  =  Париж : ?"),
    QStringLiteral("Франция"),
    QStringLiteral("Эйфелева башня"),
    QStringLiteral("столица Италии"),
    QStringLiteral("столица Франции"),
    QStringLiteral("Лувр"), // г) столица Франции: the city and what it is
    QStringLiteral("глагол : спрягается  =  имя существительное : ?"),
    QStringLiteral("спрягается"),
    QStringLiteral("склоняется"),
    QStringLiteral("сравнивается"),
    QStringLiteral("не изменяется"),
    QStringLiteral("чередуется"), // б) склоняется: how the part of speech changes its form
};

// Five words or terms, four of which share a feature; the comment names the odd one and the
// feature of the other four.
const QStringList Shtur4Items = {
    QStringLiteral("береза"),
    QStringLiteral("осина"),
    QStringLiteral("сосна"),
    QStringLiteral("клен"),
    QStringLiteral("липа"), // в) сосна: the others are broad-leaved trees
    QStringLiteral("железо"),
    QStringLiteral("медь"),
    QStringLiteral("алюминий"),
    QStringLiteral("цинк"),
    QStringLiteral("сера"), // д) сера: the others are metals
    QStringLiteral("скрипка"),
    QStringLiteral("флейта"),
    QStringLiteral("виолончель"),
    QStringLiteral("арфа"),
    QStringLiteral("гитара"), // б) флейта: the others are string instruments
    QStringLiteral("касатка"),
    QStringLiteral("дельфин"),
    QStringLiteral("тюлень"),
    QStringLiteral("акула"),
    QStringLiteral("морж"), // г) акула: the others are mammals
    QStringLiteral("Глинка"),
    QStringLiteral("Пушкин"),
    QStringLiteral("Лермонтов"),
    QStringLiteral("Некрасов"),
    QStringLiteral("Тютчев"), // а) Глинка: the others are poets
    QStringLiteral("смелость"),
    QStringLiteral("доброта"),
    QStringLiteral("честность"),
    QStringLiteral("щедрость"),
    QStringLiteral("храбрый"), // д) храбрый: the others are nouns
    QStringLiteral("килограмм"),
    QStringLiteral("скорость"),
    QStringLiteral("масса"),
    QStringLiteral("плотность"),
    QStringLiteral("сила"), // а) килограмм: the others are physical quantities, not units
    QStringLiteral("квадрат"),
    QStringLiteral("ромб"),
    QStringLiteral("прямоугольник"),
    QStringLiteral("трапеция"),
    QStringLiteral("параллелограмм"), // г) трапеция: the others are parallelograms
    QStringLiteral("Черное море"),
    QStringLiteral("Каспийское море"),
    QStringLiteral("Балтийское море"),
    QStringLiteral("Белое море"),
    QStringLiteral("Азовское море"), // б) Каспийское море: the others are joined to the ocean
    QStringLiteral("Юлий Цезарь"),
    QStringLiteral("Ганнибал"),
    QStringLiteral("Пифагор"),
    QStringLiteral("Спартак"),
    QStringLiteral("Александр Македонский"), // в) Пифагор: the others led armies
};

// Six numbers and the place of the seventh; the runs of blanks keep the numbers apart on the
// respondent's screen.
const QStringList Shtur6Items = {
    QStringLiteral("50     47     44     41     38     35     ..."),  // 32: each 3 less
    QStringLiteral("3     6     12     24     48     96     ..."),    // 192: each doubled
    QStringLiteral("1     2     4     5     7     8     ..."),        // 10: +1 and +2 in turn
    QStringLiteral("1     4     9     16     25     36     ..."),     // 49: the squares of 1 to 6
    QStringLiteral("1     2     4     7    11     16     ..."),       // 22: +1, +2, +3, +4, +5, then +6
    QStringLiteral("10     15     30     35     70     75     ..."),  // 150: +5 and doubling in turn
    QStringLiteral("100     90     81     73     66     60     ..."), // 55: -10, -9, -8, -7, -6, then -5
};

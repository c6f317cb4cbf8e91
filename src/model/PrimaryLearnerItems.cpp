#include "model/PrimaryLearner.h"

// Rows of three to six words for pupils of 7 to 10; in each row one word is unlike the others for
// a reason the pupil meets in everyday life (what a thing is for, where an animal lives, what
// season or family it belongs to). A row of fewer than six words leaves its last places empty.
// The comment after a row names the odd word and its letter.
const QStringList IntItems = {
    QStringLiteral("яблоко"),
    QStringLiteral("огурец"),
    QStringLiteral("груша"),
    QString(),
    QString(),
    QString(), // б) огурец: a vegetable among fruit
    QStringLiteral("молоток"),
    QStringLiteral("кукла"),
    QStringLiteral("мяч"),
    QString(),
    QString(),
    QString(), // а) молоток: a tool among toys
    QStringLiteral("утро"),
    QStringLiteral("зима"),
    QStringLiteral("весна"),
    QStringLiteral("лето"),
    QString(),
    QString(), // а) утро: a time of day among seasons
    QStringLiteral("ложка"),
    QStringLiteral("вилка"),
    QStringLiteral("нож"),
    QStringLiteral("карандаш"),
    QString(),
    QString(), // г) карандаш: the others are for eating
    QStringLiteral("красный"),
    QStringLiteral("синий"),
    QStringLiteral("круглый"),
    QStringLiteral("зеленый"),
    QStringLiteral("желтый"),
    QString(), // в) круглый: a shape among colours
    QStringLiteral("корова"),
    QStringLiteral("волк"),
    QStringLiteral("лошадь"),
    QStringLiteral("коза"),
    QStringLiteral("овца"),
    QString(), // б) волк: a wild animal among farm animals
    QStringLiteral("самолет"),
    QStringLiteral("вертолет"),
    QStringLiteral("автобус"),
    QStringLiteral("ракета"),
    QStringLiteral("воздушный шар"),
    QString(), // в) автобус: the others fly
    QStringLiteral("бабочка"),
    QStringLiteral("воробей"),
    QStringLiteral("ворона"),
    QStringLiteral("синица"),
    QStringLiteral("голубь"),
    QString(), // а) бабочка: an insect among birds
    QStringLiteral("тетрадь"),
    QStringLiteral("ручка"),
    QStringLiteral("линейка"),
    QStringLiteral("подушка"),
    QStringLiteral("пенал"),
    QString(), // г) подушка: the others are school things
    QStringLiteral("рубашка"),
    QStringLiteral("сапоги"),
    QStringLiteral("платье"),
    QStringLiteral("брюки"),
    QStringLiteral("куртка"),
    QString(), // б) сапоги: footwear among clothes
    QStringLiteral("мама"),
    QStringLiteral("папа"),
    QStringLiteral("бабушка"),
    QStringLiteral("дедушка"),
    QStringLiteral("соседка"),
    QString(), // д) соседка: the others are family
    QStringLiteral("помидор"),
    QStringLiteral("капуста"),
    QStringLiteral("морковь"),
    QStringLiteral("свекла"),
    QStringLiteral("картофель"),
    QStringLiteral("апельсин"), // е) апельсин: a fruit among vegetables
    QStringLiteral("снежинка"),
    QStringLiteral("ромашка"),
    QStringLiteral("сосулька"),
    QStringLiteral("снеговик"),
    QString(),
    QString(), // б) ромашка: the others belong to winter
    QStringLiteral("учитель"),
    QStringLiteral("врач"),
    QStringLiteral("повар"),
    QStringLiteral("водитель"),
    QStringLiteral("школьник"),
    QString(), // д) школьник: the others are grown-ups' jobs
    QStringLiteral("муравей"),
    QStringLiteral("божья коровка"),
    QStringLiteral("лягушка"),
    QStringLiteral("пчела"),
    QString(),
    QString(), // в) лягушка: the others are insects
    QStringLiteral("футбол"),
    QStringLiteral("шахматы"),
    QStringLiteral("хоккей"),
    QStringLiteral("теннис"),
    QStringLiteral("баскетбол"),
    QString(), // б) шахматы: a board game among sports
    QStringLiteral("холодильник"),
    QStringLiteral("пылесос"),
    QStringLiteral("диван"),
    QStringLiteral("стиральная машина"),
    QStringLiteral("телевизор"),
    QString(), // в) диван: the others work on electricity
    QStringLiteral("щука"),
    QStringLiteral("карась"),
    QStringLiteral("окунь"),
    QStringLiteral("утка"),
    QString(),
    QString(), // г) утка: a bird among fish
    QStringLiteral("лопата"),
    QStringLiteral("мыло"),
    QStringLiteral("зубная щетка"),
    QStringLiteral("полотенце"),
    QStringLiteral("расческа"),
    QString(), // а) лопата: the others are for washing and tidying oneself
    QStringLiteral("береза"),
    QStringLiteral("сосна"),
    QStringLiteral("ель"),
    QStringLiteral("дуб"),
    QStringLiteral("колокольчик"),
    QString(), // д) колокольчик: a flower among trees
};

// Two qualities of a teacher per item; the pupil picks the one that makes a teacher better.
const QStringList WhoIsBetter1Items = {
    QStringLiteral("Строгий"),
    QStringLiteral("Добрый"),
    QStringLiteral("Веселый, часто шутит на уроке"),
    QStringLiteral("Спокойный и серьезный"),
    QStringLiteral("Умный"),
    QStringLiteral("Внимательный к каждому ученику"),
    QStringLiteral("Часто хвалит учеников"),
    QStringLiteral("Справедливо ставит оценки"),
};

// Two kinds of pupils per item; "Послушные" meets a second rival on the other side of a later pair,
// so that its choice can be compared across pairs.
const QStringList WhoIsBetter2Items = {
    QStringLiteral("Послушные"),
    QStringLiteral("Умные"),
    QStringLiteral("Старательные, которые всегда выполняют все домашние задания"),
    QStringLiteral("Активные, которые часто поднимают руку на уроке"),
    QStringLiteral("Веселые и дружелюбные"),
    QStringLiteral("Послушные"),
    QStringLiteral("Которые задают учителю много вопросов"),
    QStringLiteral("Которые тихо и спокойно сидят на уроке"),
};

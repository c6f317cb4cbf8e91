#pragma once

#include "frames/TestBaseFrame.h"

#include <QList>
#include <QStringList>

class CheckListBox;
class RichView;
class TSubject;
class WordWrapLabel;

// A bank number drawn from a range text "low-high": uniform from low to
// high - 1 (the high number itself is never drawn); low when both are equal.
int DrawBankNumber(const QString &Range);

// The subject-knowledge test: each item is a range of bank numbers, from
// which Prepare draws one question per item; the respondent ticks the
// number of the chosen option.
class TSubjectFrame : public TTestFrame
{
    Q_OBJECT

public:
    explicit TSubjectFrame(QWidget *Owner = nullptr);

    void Prepare() override;
    void StoreAnswer(int TaskIndex) override;
    void ShowTask(int TaskIndex) override;

    // Keeps at most one option ticked after a click: the lowest-numbered.
    void AnswersCheckListBoxClick(QObject *Sender);

    WordWrapLabel *Label4 = nullptr;
    CheckListBox *AnswersCheckListBox = nullptr;
    WordWrapLabel *Label1 = nullptr;

    QString SubjectName;
    TSubject *Bank = nullptr;
    QList<int> BankNumbers;
    QStringList TaskTexts;
    QList<int> ChoiceCounts;
    RichView *QuestionEdit = nullptr;
};

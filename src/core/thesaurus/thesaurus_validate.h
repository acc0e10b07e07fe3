#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/dictionary/derived_word_set.h"
#include "core/shell/validate_report.h"

namespace lexaloom {

class Ui;
struct AffixTable;
struct DictionaryDocument;
struct MainSettings;
struct ThesaurusDocument;

namespace thesaurusValidateTexts {
inline const QString windowTitle = QStringLiteral("Thesaurus Validate");
inline const QString noDictionary =
    QStringLiteral("No dictionary words found.\n\nA dictionary is needed to check if the\nwords of the Thesaurus exist "
                   "in it.\n\nDictionary checks will be skipped.");
inline const QString step1 = QStringLiteral("Step 1/3 - Extracting dictionary wordlist...");
inline const QString step2 = QStringLiteral("Step 2/3 - Checking head words, meaning counts and synonyms...");
inline const QString step3 = QStringLiteral("Step 3/3 - Comparing the thesaurus words with dictionary...");
inline const QString guardStopped = QStringLiteral("Failed to extract full .dic wordlist.");
inline const QString extractionAborted =
    QStringLiteral("Dictionary words extraction aborted by user, so skipping this step.");
inline const QString totalEntries = QStringLiteral("Total thesaurus entries:");
// Each issue line: the caption, the text in quotes, then "→Entry " and the entry's number.
inline const QString countMismatch = QStringLiteral("Meaning count does not match the lines:'");
inline const QString emptyMeaning = QStringLiteral("Empty meaning:'");
inline const QString synonymIsHead = QStringLiteral("Synonym equal to its head word:'");
inline const QString synonymTwice = QStringLiteral("Synonym twice in one meaning:'");
inline const QString duplicateHead = QStringLiteral("Duplicate head word:'");
inline const QString unknownTag = QStringLiteral("Part of speech outside the file's set:'");
inline const QString caseOnly = QStringLiteral("Synonym differs from its head word only by case:'");
inline const QString notFound = validateTexts::notFound;
} // namespace thesaurusValidateTexts

// One meaning line as the checks read it: the part-of-speech field (the first,
// "(noun)"), then the synonyms.
struct ThesaurusMeaning {
    QStringView tag;
    QList<QStringView> synonyms; // empty fields left out
};
ThesaurusMeaning ParseMeaningLine(QStringView line);
// A synonym without its trailing notes: "vessel (generic term)" -> "vessel".
QStringView SynonymWord(QStringView synonym);
// The words of a head word or synonym the dictionary is asked for: split at spaces and
// hyphens, without the punctuation around them.
QList<QStringView> DictionaryWordsOf(QStringView text);

// Thesaurus Tools > "Thesaurus Validate": the thesaurus checked on its own and against
// the forms of the open dictionary; the report names each entry it speaks of, so a
// double click can show it. It changes nothing.
class ThesaurusValidateSession final {
public:
    // `memoryBudget`: what the report may take (0: MemoryBudget()).
    ThesaurusValidateSession(const ThesaurusDocument &thesaurus, const DictionaryDocument &dictionary,
                             const AffixTable &table, const MainSettings &settings, Ui &ui, ValidateHost &host,
                             qint64 memoryBudget = 0);
    ThesaurusValidateSession(const ThesaurusValidateSession &) = delete;
    ThesaurusValidateSession &operator=(const ThesaurusValidateSession &) = delete;

    static QString introductionText();

    // Before the window opens: refuses an empty thesaurus (false: no window), warns that
    // the dictionary checks will be skipped without a dictionary, builds the table.
    static bool prepare(const ThesaurusDocument &thesaurus, const DictionaryDocument &dictionary, AffixTable &table,
                        const MainSettings &settings, Ui &ui);

    ValidateReport &report() { return m_report; }
    const ValidateDisplay &display() const { return m_report.display(); }

    // "Process": one run of the three steps, appended to the report.
    ValidateOutcome process();

private:
    enum class Forms { NoDictionary, Stopped, Complete };

    bool extractDictionary(Forms &forms);
    bool checkEntries();
    bool compareWithDictionary(Forms forms);
    // A form of the dictionary, or a capitalised or upper-case form of one.
    bool knownWord(QStringView word) const;

    const ThesaurusDocument &m_thesaurus;
    const DictionaryDocument &m_dictionary;
    const AffixTable &m_table;
    const MainSettings &m_settings;
    ValidateReport m_report;
    DerivedWordSet m_words;
};

} // namespace lexaloom

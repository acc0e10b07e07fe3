#include "core/thesaurus/thesaurus_validate.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include "core/dictionary/affix_table.h"
#include "core/dictionary/derive_word.h"
#include "core/dictionary/derived_word_set.h"
#include "core/dictionary/dictionary_document.h"
#include "core/shell/long_task.h"
#include "core/shell/settings.h"
#include "core/shell/ui.h"
#include "core/thesaurus/thesaurus_document.h"
#include "core/thesaurus/thesaurus_files.h"

namespace lexaloom {

namespace {

QStringView firstLine(QStringView entry)
{
    const qsizetype lf = entry.indexOf(u'\n');
    return lf < 0 ? entry : entry.first(lf);
}

QStringView headWordOf(QStringView header)
{
    const qsizetype bar = header.indexOf(u'|');
    return bar < 0 ? header : header.first(bar);
}

// "word|3": what a header looks like, so a meaning line of this form is most likely the
// next entry's header read as a meaning of this one.
bool looksLikeHeader(QStringView line)
{
    const qsizetype bar = line.indexOf(u'|');
    if (bar <= 0 || line.startsWith(u'(') || line.indexOf(u'|', bar + 1) >= 0)
        return false;
    const QStringView count = line.sliced(bar + 1);
    if (count.isEmpty())
        return false;
    for (QChar c : count)
        if (!c.isDigit())
            return false;
    return true;
}

template <typename Visit>
void forEachMeaning(QStringView entry, Visit &&visit)
{
    qsizetype start = entry.indexOf(u'\n');
    while (start >= 0) {
        ++start;
        const qsizetype end = entry.indexOf(u'\n', start);
        visit(entry.sliced(start, (end < 0 ? entry.size() : end) - start));
        start = end;
    }
}

// The meaning count disagrees with the lines that follow: no count, another number of
// lines, or a line that is a header of its own.
bool countDisagrees(QStringView entry)
{
    const QStringView header = firstLine(entry);
    const qsizetype bar = header.indexOf(u'|');
    if (bar < 0)
        return true;
    bool ok = false;
    const int count = header.sliced(bar + 1).toInt(&ok);
    if (!ok || count < 0 || entry.count(u'\n') != count)
        return true;
    bool headerInside = false;
    forEachMeaning(entry, [&](QStringView line) { headerInside = headerInside || looksLikeHeader(line); });
    return headerInside;
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

// Numbers are words to a spell checker without being in its dictionary.
bool hasLetter(QStringView word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
}

QString issueLine(const QString &caption, QStringView text, qint64 index)
{
    return caption + text.toString() + QLatin1Char('\'') + EntryReference(index);
}

} // namespace

ThesaurusMeaning ParseMeaningLine(QStringView line)
{
    ThesaurusMeaning meaning;
    qsizetype bar = line.indexOf(u'|');
    meaning.tag = bar < 0 ? line : line.first(bar);
    while (bar >= 0) {
        const qsizetype next = line.indexOf(u'|', bar + 1);
        const QStringView field = line.sliced(bar + 1, (next < 0 ? line.size() : next) - bar - 1).trimmed();
        if (!field.isEmpty())
            meaning.synonyms.append(field);
        bar = next;
    }
    return meaning;
}

QStringView SynonymWord(QStringView synonym)
{
    QStringView word = synonym.trimmed();
    // Notes stand at the end in brackets, one or more: "vessel (generic term)".
    while (word.endsWith(u')')) {
        const qsizetype open = word.lastIndexOf(u'(');
        if (open <= 0)
            break;
        word = word.first(open).trimmed();
    }
    return word;
}

QList<QStringView> DictionaryWordsOf(QStringView text)
{
    QList<QStringView> words;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && (text[i] == u' ' || text[i] == u'-'))
            ++i;
        qsizetype end = i;
        while (end < n && text[end] != u' ' && text[end] != u'-')
            ++end;
        qsizetype first = i;
        qsizetype last = end;
        while (first < last && !isWordCharacter(text[first]))
            ++first;
        while (last > first && !isWordCharacter(text[last - 1]))
            --last;
        if (last > first)
            words.append(text.sliced(first, last - first));
        i = end;
    }
    return words;
}

ThesaurusValidateSession::ThesaurusValidateSession(const ThesaurusDocument &thesaurus,
                                                   const DictionaryDocument &dictionary, const AffixTable &table,
                                                   const MainSettings &settings, Ui &ui, ValidateHost &host,
                                                   qint64 memoryBudget)
    : m_thesaurus(thesaurus)
    , m_dictionary(dictionary)
    , m_table(table)
    , m_settings(settings)
    , m_report(introductionText(), settings, ui, host, memoryBudget)
{
}

QString ThesaurusValidateSession::introductionText()
{
    return QStringLiteral("Thesaurus Validate V1.0 - 2026-12-11\n"
                          "============================\n"
                          "\n"
                          "This tool will analyse the Thesaurus finding issues, such as meaning counts\n"
                          "that do not match their lines, empty meanings, repeated synonyms and head\n"
                          "words, unknown parts of speech and words that the dictionary does not have.\n"
                          "Double click a line with an entry number to show that entry.\n"
                          "\n\n");
}

bool ThesaurusValidateSession::prepare(const ThesaurusDocument &thesaurus, const DictionaryDocument &dictionary,
                                       AffixTable &table, const MainSettings &settings, Ui &ui)
{
    if (thesaurus.entries.isEmpty()) {
        ui.showMessage(LongTask::warningTitle(), thesaurusTexts::noSynonyms, MessageIcon::Warning);
        ui.setStatusText(LongTask::abortedText());
        return false;
    }
    if (dictionary.entries.isEmpty()) {
        ui.showMessage(LongTask::warningTitle(), thesaurusValidateTexts::noDictionary, MessageIcon::Warning);
        return true;
    }
    LongTask task(ui, settings);
    BuildAffixTable(table, dictionary.affText, &task);
    return true;
}

ValidateOutcome ThesaurusValidateSession::process()
{
    m_report.start();
    Forms forms = Forms::NoDictionary;
    m_words.clear();
    const bool completed = extractDictionary(forms) && checkEntries() && compareWithDictionary(forms);
    // The forms are needed only during the run.
    m_words.clear();
    return completed ? m_report.finish() : m_report.abort();
}

bool ThesaurusValidateSession::extractDictionary(Forms &forms)
{
    using namespace thesaurusValidateTexts;
    m_report.append(step1);
    const EntryStore &entries = m_dictionary.entries;
    if (entries.isEmpty()) {
        m_report.append(validateTexts::skippingDictionary);
        return true;
    }
    LongTask task(m_report.host().taskUi(), m_settings);
    const qint64 n = entries.size();
    task.begin(validateTexts::escapeHint, n);
    DerivedWordSetSink sink(m_words);
    WordDeriver deriver(m_table);
    qint64 derived = 0;
    bool stopped = false;
    const bool completed = task.forEach(
        n,
        [&](qint64 i) {
            task.showValue(i);
            m_report.refresh();
        },
        [&](qint64 i) {
            const QStringView part = firstLine(entries.view(i));
            if (!IsCommentEntry(part))
                derived += deriver.DeriveWord(part, sink);
            if (m_words.full() || task.checkDecodeVolume(derived, DecodeVolumeText::Ram)) {
                stopped = true;
                return false;
            }
            return true;
        });
    if (!completed) {
        task.cancel(QString());
        return false;
    }
    task.finish(QString());
    if (stopped) {
        // The forms so far are not the dictionary: step 3 would report words it has.
        forms = Forms::Stopped;
        m_report.append(guardStopped);
    } else {
        forms = Forms::Complete;
        m_report.gather(validateTexts::done);
    }
    m_report.gather(validateTexts::totalWordlist + task.formatCount(derived));
    m_report.gather(QString());
    m_report.gather(QString());
    m_report.endStep();
    return true;
}

bool ThesaurusValidateSession::checkEntries()
{
    using namespace thesaurusValidateTexts;
    m_report.append(step2);
    const EntryStore &entries = m_thesaurus.entries;
    const qint64 n = entries.size();
    LongTask task(m_report.host().taskUi(), m_settings);
    task.begin(validateTexts::escapeHint, 2 * n);
    const auto tick = [&](qint64 offset) {
        return [&, offset](qint64 i) {
            task.showValue(offset + i);
            m_report.refresh();
        };
    };

    // The file's own tags: those that open at least one meaning in a thousand; a tag
    // used less is most likely a slip of the pen.
    QHash<QStringView, qint64> tagCounts;
    qint64 meaningCount = 0;
    if (!task.forEach(n, tick(0), [&](qint64 i) {
            forEachMeaning(entries.view(i), [&](QStringView line) {
                ++meaningCount;
                const QStringView tag = ParseMeaningLine(line).tag.trimmed();
                if (!tag.isEmpty())
                    ++tagCounts[tag];
            });
        })) {
        task.cancel(QString());
        return false;
    }


    QHash<QStringView, qint64> headWords;
    headWords.reserve(n);
    QSet<QStringView> seen;
    QSet<QStringView> reportedTags;
    const bool completed = task.forEach(n, tick(n), [&](qint64 i) {
        const QStringView entry = entries.view(i);
        const QStringView header = firstLine(entry);
        const QStringView head = headWordOf(header);
        if (countDisagrees(entry))
            m_report.issue(issueLine(countMismatch, header, i));
        if (headWords.contains(head))
            m_report.issue(issueLine(duplicateHead, head, i));
        else
            headWords.insert(head, i);
        bool empty = false;
        bool equal = false;
        reportedTags.clear();
        forEachMeaning(entry, [&](QStringView line) {
            const ThesaurusMeaning meaning = ParseMeaningLine(line);
            const QStringView tag = meaning.tag.trimmed();
            if (!tag.isEmpty() && tagCounts.value(tag) * 1000 < meaningCount && !reportedTags.contains(tag)) {
                reportedTags.insert(tag);
                m_report.issue(issueLine(unknownTag, tag, i));
            }
            if (meaning.synonyms.isEmpty())
                empty = true;
            seen.clear();
            for (QStringView synonym : meaning.synonyms) {
                const QStringView word = SynonymWord(synonym);
                // A lower-case head word for a capitalised synonym is how the thesaurus
                // is looked up ("11 november" for "11 November"), not a slip.
                if (word == head)
                    equal = true;
                else if (word.compare(head, Qt::CaseInsensitive) == 0 && word.toString().toLower() != head)
                    m_report.issue(issueLine(caseOnly, word, i));
                // The same text twice; "renounce" beside "renounce (generic term)" says two things.
                if (seen.contains(synonym))
                    m_report.issue(issueLine(synonymTwice, synonym, i));
                else
                    seen.insert(synonym);
            }
        });
        if (empty)
            m_report.issue(issueLine(emptyMeaning, header, i));
        if (equal)
            m_report.issue(issueLine(synonymIsHead, head, i));
    });
    if (!completed) {
        task.cancel(QString());
        return false;
    }
    task.finish(QString());
    m_report.gather(validateTexts::done);
    m_report.gather(totalEntries + task.formatCount(n));
    m_report.gather(QString());
    m_report.gather(QString());
    m_report.endStep();
    return true;
}

bool ThesaurusValidateSession::knownWord(QStringView word) const
{
    if (m_words.contains(word))
        return true;
    // A spell checker takes "Cat" and "CAT" for "cat", and "PARIS" for "Paris".
    const QString lower = word.toString().toLower();
    if (lower == word)
        return false;
    if (m_words.contains(lower))
        return word.sliced(1).toString().toLower() == word.sliced(1) || word.toString().toUpper() == word;
    if (word.toString().toUpper() != word)
        return false;
    QString capitalised = lower;
    capitalised[0] = capitalised[0].toUpper();
    return m_words.contains(capitalised);
}

bool ThesaurusValidateSession::compareWithDictionary(Forms forms)
{
    using namespace thesaurusValidateTexts;
    m_report.append(step3);
    if (forms == Forms::NoDictionary) {
        m_report.append(validateTexts::skippingDictionary);
        return true;
    }
    if (forms == Forms::Stopped) {
        m_report.append(extractionAborted);
        m_report.gather(QString());
        m_report.gather(QString());
        m_report.endStep();
        return true;
    }
    const EntryStore &entries = m_thesaurus.entries;
    const qint64 n = entries.size();
    LongTask task(m_report.host().taskUi(), m_settings);
    task.begin(validateTexts::escapeHint, n);
    QSet<QStringView> reported;
    // Head words are written in lower case for the lookup ("american" for "American").
    const auto check = [&](QStringView text, qint64 i, bool headWord) {
        for (QStringView word : DictionaryWordsOf(text)) {
            if (reported.contains(word) || !hasLetter(word) || knownWord(word))
                continue;
            if (headWord && word[0].isLower()) {
                QString capitalised = word.toString();
                capitalised[0] = capitalised[0].toUpper();
                if (knownWord(capitalised))
                    continue;
            }
            reported.insert(word);
            m_report.issue(issueLine(notFound, word, i));
        }
    };
    const bool completed = task.forEach(
        n,
        [&](qint64 i) {
            task.showValue(i);
            m_report.refresh();
        },
        [&](qint64 i) {
            const QStringView entry = entries.view(i);
            reported.clear();
            check(headWordOf(firstLine(entry)), i, true);
            forEachMeaning(entry, [&](QStringView line) {
                for (QStringView synonym : ParseMeaningLine(line).synonyms)
                    check(SynonymWord(synonym), i, false);
            });
        });
    if (!completed) {
        task.cancel(QString());
        return false;
    }
    task.finish(QString());
    m_report.gather(validateTexts::done);
    m_report.gather(QString());
    m_report.gather(QString());
    m_report.endStep();
    return true;
}

} // namespace lexaloom

#include "core/hyphenation/hyphenation_validate.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>

#include "core/dictionary/dictionary_document.h"
#include "core/hyphenation/hyphenation_document.h"
#include "core/hyphenation/hyphenation_patterns.h"
#include "core/shell/file_dialogs.h"
#include "core/shell/list_document.h"
#include "core/shell/long_task.h"
#include "core/shell/settings.h"
#include "core/shell/text_codec.h"
#include "core/shell/ui.h"

namespace lexaloom {

namespace {

QString normalisedText(const QString &text)
{
    QString normal = text;
    if (normal.contains(QLatin1Char('\r')))
        normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normal;
}

// The lines the LFs end, numbered from 1.
template <typename Visit>
void forEachLine(QStringView text, Visit &&visit)
{
    qsizetype start = 0;
    qint64 number = 0;
    for (qsizetype end = text.indexOf(u'\n'); end >= 0; end = text.indexOf(u'\n', start)) {
        visit(text.sliced(start, end - start), ++number);
        start = end + 1;
    }
}

const QStringList &minimumKeywords()
{
    static const QStringList keywords{QStringLiteral("LEFTHYPHENMIN"), QStringLiteral("RIGHTHYPHENMIN"),
                                      QStringLiteral("COMPOUNDLEFTHYPHENMIN"),
                                      QStringLiteral("COMPOUNDRIGHTHYPHENMIN")};
    return keywords;
}

// libhyphen's other keywords: not patterns, and nothing to check here.
bool isOtherKeyword(QStringView first)
{
    return first == u"NEXTLEVEL" || first == u"NOHYPHEN";
}

bool isValueCharacter(QChar c)
{
    return (c >= u'1' && c <= u'9') || c == u'-' || c == u'=';
}

bool isPatternLetter(QChar c)
{
    return c.isLetter() || c.isMark() || c == u'\'' || c == u'\u2019';
}

// A digit run, a character that is neither a letter, a value nor a boundary dot, a dot
// inside, or no value at all.
bool isMalformed(QStringView line)
{
    bool anyValue = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (isValueCharacter(c)) {
            if (i > 0 && isValueCharacter(line[i - 1]))
                return true;
            anyValue = true;
        } else if (c == u'.') {
            if (i != 0 && i != line.size() - 1)
                return true;
        } else if (!isPatternLetter(c) && !c.isSurrogate()) {
            return true;
        }
    }
    return !anyValue;
}

QString quoted(const QString &caption, QStringView text)
{
    return caption + text.toString() + QLatin1Char('\'');
}

// The letters of `word` in [from, to).
qsizetype lettersIn(QStringView word, qsizetype from, qsizetype to)
{
    qsizetype letters = 0;
    for (qsizetype i = from; i < to; ++i)
        letters += word[i].isLetter() || (word[i].isHighSurrogate());
    return letters;
}

QString primaryWord(QStringView entry)
{
    const qsizetype lf = entry.indexOf(u'\n');
    QStringView part = lf < 0 ? entry : entry.first(lf);
    // The flags follow the first "/" that is not escaped.
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (part[i] == u'\\') {
            ++i;
        } else if (part[i] == u'/' && i > 0) {
            part = part.first(i);
            break;
        }
    }
    return part.trimmed().toString();
}

} // namespace

MarkedBreaks BreaksOfMarkedWord(QStringView marked)
{
    MarkedBreaks result;
    result.word.reserve(marked.size());
    for (qsizetype i = 0; i < marked.size(); ++i) {
        const QChar c = marked[i];
        const bool inside = i > 0 && i + 1 < marked.size() && marked[i - 1] != u'-' && marked[i + 1] != u'-';
        if (c == u'-' && inside)
            result.breaks.push_back(result.word.size());
        else
            result.word += c;
    }
    return result;
}

std::vector<qsizetype> BreaksOfHyphenated(QStringView word, QStringView hyphenated)
{
    std::vector<qsizetype> breaks;
    qsizetype j = 0;
    for (qsizetype i = 0; i < word.size() && j < hyphenated.size(); ++i, ++j) {
        // The word's own character; a "-" after it that the word does not have is a break.
        if (j + 1 < hyphenated.size() && hyphenated[j + 1] == u'-' && !(i + 1 < word.size() && word[i + 1] == u'-')) {
            breaks.push_back(i + 1);
            ++j;
        }
    }
    return breaks;
}

HypValidateSession::HypValidateSession(const HyphenationDocument &hyphenation, const DictionaryDocument &dictionary,
                                       const MainSettings &settings, Ui &ui, ValidateHost &host)
    : m_hyphenation(hyphenation)
    , m_dictionary(dictionary)
    , m_settings(settings)
    , m_ui(ui)
    , m_report(introductionText(), settings, ui, host)
{
}

QString HypValidateSession::introductionText()
{
    return QStringLiteral("HYP Validate V1.0 - 2026-12-11\n"
                          "============================\n"
                          "\n"
                          "This tool will analyse the hyphenation patterns finding issues, such as repeated\n"
                          "and conflicting patterns, malformed lines and characters the dictionary does not\n"
                          "have, breaks too near the ends of the dictionary's words and, given a list of\n"
                          "hyphenated words (hy-phen-a-tion), the breaks the patterns miss or add.\n"
                          "Double click a line with a line or entry number to show it.\n"
                          "\n\n");
}

bool HypValidateSession::prepare(const HyphenationDocument &hyphenation, const DictionaryDocument &dictionary,
                                 Ui &ui)
{
    HyphenationPatternCache cache;
    const QString text = normalisedText(hyphenation.text);
    const QString warning = text.isEmpty() ? hypValidateTexts::noPatterns : BuildPatternCacheQuietly(cache, text);
    if (!warning.isEmpty()) {
        ui.showMessage(LongTask::warningTitle(), warning, MessageIcon::Warning);
        ui.setStatusText(LongTask::abortedText());
        return false;
    }
    if (dictionary.entries.isEmpty())
        ui.showMessage(LongTask::warningTitle(), hypValidateTexts::noDictionary, MessageIcon::Warning);
    return true;
}

void HypValidateSession::setWordList(const QStringList &lines, const QString &name)
{
    m_list = lines;
    m_listName = name;
}

bool HypValidateSession::chooseWordList()
{
    const QString path = AskOpenPath(m_ui, hypValidateTexts::listTitle, hypValidateTexts::listFilter);
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_ui.showMessage(fileTexts::errorTitle, fileTexts::cannotRead.arg(path, file.errorString()),
                         MessageIcon::Error);
        return false;
    }
    const QString text = normalisedText(DecodeLossless(WithoutUtf8Bom(file.readAll())));
    setWordList(text.split(QLatin1Char('\n')), path);
    return true;
}

ValidateOutcome HypValidateSession::process()
{
    m_report.start();
    m_good = m_wrong = m_missed = 0;
    const bool completed = checkPatterns() && hyphenateDictionary() && compareWithList();
    return completed ? m_report.finish() : m_report.abort();
}

bool HypValidateSession::checkPatterns()
{
    using namespace hypValidateTexts;
    m_report.append(step1);
    const QString text = normalisedText(m_hyphenation.text);
    // The dictionary's alphabet: the letters of its words, its TRY and WORDCHARS.
    QSet<char32_t> alphabet;
    const bool checkAlphabet = !m_dictionary.entries.isEmpty();
    const auto addLetters = [&alphabet](QStringView letters) {
        for (char32_t c : QStringView(letters).toString().toLower().toUcs4())
            alphabet.insert(c);
    };
    LongTask task(m_report.host().taskUi(), m_settings);
    const qint64 entries = m_dictionary.entries.size();
    const qint64 lines = text.count(QLatin1Char('\n'));
    task.begin(validateTexts::escapeHint, entries + lines);
    if (checkAlphabet) {
        forEachLine(QStringView(m_dictionary.affText + QLatin1Char('\n')), [&](QStringView line, qint64) {
            if (line.startsWith(u"TRY ") || line.startsWith(u"WORDCHARS "))
                addLetters(line.sliced(line.indexOf(u' ') + 1).trimmed());
        });
        const bool read = task.forEach(
            entries, [&](qint64 i) { task.showValue(i); },
            [&](qint64 i) {
                const QStringView entry = m_dictionary.entries.view(i);
                if (!IsCommentEntry(entry))
                    addLetters(primaryWord(entry));
            });
        if (!read) {
            task.cancel(QString());
            return false;
        }
    }

    struct Seen {
        qint64 line;
        QStringView text;
        std::vector<std::int8_t> values;
    };
    QHash<QString, Seen> patterns;
    QHash<QString, qint64> keywords;
    qint64 patternCount = 0;
    bool aborted = false;
    forEachLine(text, [&](QStringView line, qint64 number) {
        if (aborted)
            return;
        const LongTask::PollResult poll = task.poll();
        if (poll.ticked) {
            task.showValue(entries + number);
            m_report.refresh();
        }
        if (poll.abortRequested) {
            aborted = true;
            return;
        }
        if (number == 1 || line.startsWith(u'%') || line.isEmpty())
            return;
        const qsizetype space = line.indexOf(u' ');
        const QStringView first = space < 0 ? line : line.first(space);
        if (minimumKeywords().contains(first)) {
            const QString keyword = first.toString();
            if (keywords.contains(keyword))
                m_report.issue(quoted(repeatedKeyword, line) + LineReference(number));
            keywords.insert(keyword, number);
            bool ok = false;
            const int value = space < 0 ? 0 : line.sliced(space + 1).trimmed().toInt(&ok);
            if (!ok || value < 1 || value > 9)
                m_report.issue(quoted(badKeyword, line) + LineReference(number));
            return;
        }
        if (isOtherKeyword(first) || line.contains(u'/'))
            return;
        ++patternCount;
        if (isMalformed(line))
            m_report.issue(quoted(malformed, line) + LineReference(number));
        if (checkAlphabet) {
            QString foreign;
            for (char32_t c : line.toString().toLower().toUcs4()) {
                const QChar unit = c < 0x10000 ? QChar(char16_t(c)) : QChar();
                const bool letter = c >= 0x10000 || isPatternLetter(unit);
                if (letter && !alphabet.contains(c) && !foreign.contains(QString::fromUcs4(&c, 1)))
                    foreign += QString::fromUcs4(&c, 1);
            }
            if (!foreign.isEmpty())
                m_report.issue(quoted(foreignCharacter, foreign) + QStringLiteral(",'") + line.toString() +
                               QLatin1Char('\'') + LineReference(number));
        }
        const HyphenationPattern compiled = CompilePattern(line);
        const QString key = (compiled.leadingValue ? QStringLiteral(" ") : QString()) +
                            QString::fromUtf16(compiled.letters.data(), qsizetype(compiled.letters.size()));
        const auto it = patterns.constFind(key);
        if (it == patterns.cend()) {
            patterns.insert(key, Seen{number, line, compiled.gapValues});
        } else if (it->values == compiled.gapValues) {
            m_report.issue(quoted(repeated, line) + LineReference(number));
        } else {
            m_report.issue(quoted(conflicting, line) + QStringLiteral(",'") + it->text.toString() +
                           QLatin1Char('\'') + LineReference(number));
        }
    });
    if (aborted) {
        task.cancel(QString());
        return false;
    }
    for (const QString &keyword : {QStringLiteral("LEFTHYPHENMIN"), QStringLiteral("RIGHTHYPHENMIN")})
        if (!keywords.contains(keyword))
            m_report.issue(quoted(missingKeyword, keyword));
    task.finish(QString());
    m_report.gather(validateTexts::done);
    m_report.gather(totalPatterns + task.formatCount(patternCount));
    m_report.gather(QString());
    m_report.gather(QString());
    m_report.endStep();
    return true;
}

bool HypValidateSession::hyphenateDictionary()
{
    using namespace hypValidateTexts;
    m_report.append(step2);
    if (m_dictionary.entries.isEmpty()) {
        m_report.append(validateTexts::skippingDictionary);
        return true;
    }
    HyphenationPatternCache cache;
    BuildPatternCacheQuietly(cache, normalisedText(m_hyphenation.text));
    HyphenationScratch scratch;
    LongTask task(m_report.host().taskUi(), m_settings);
    const qint64 n = m_dictionary.entries.size();
    task.begin(validateTexts::escapeHint, n);
    qint64 words = 0;
    const bool completed = task.forEach(
        n,
        [&](qint64 i) {
            task.showValue(i);
            m_report.refresh();
        },
        [&](qint64 i) {
            const QStringView entry = m_dictionary.entries.view(i);
            if (IsCommentEntry(entry))
                return;
            const QString word = primaryWord(entry);
            if (word.isEmpty())
                return;
            ++words;
            const HyphenatedWord done = HyphenateWord(cache, word, scratch);
            if (done.tooLong)
                return;
            const std::vector<qsizetype> breaks = BreaksOfHyphenated(word, done.word);
            if (breaks.empty())
                return;
            if (lettersIn(word, 0, breaks.front()) < cache.leftHyphenMin)
                m_report.issue(quoted(nearStart, done.word) + EntryReference(i));
            if (lettersIn(word, breaks.back(), word.size()) < cache.rightHyphenMin)
                m_report.issue(quoted(nearEnd, done.word) + EntryReference(i));
        });
    if (!completed) {
        task.cancel(QString());
        return false;
    }
    task.finish(QString());
    m_report.gather(validateTexts::done);
    m_report.gather(totalWords + task.formatCount(words));
    m_report.gather(QString());
    m_report.gather(QString());
    m_report.endStep();
    return true;
}

bool HypValidateSession::compareWithList()
{
    using namespace hypValidateTexts;
    m_report.append(step3);
    if (m_list.isEmpty()) {
        m_report.append(skippingList);
        return true;
    }
    HyphenationPatternCache cache;
    BuildPatternCacheQuietly(cache, normalisedText(m_hyphenation.text));
    HyphenationScratch scratch;
    LongTask task(m_report.host().taskUi(), m_settings);
    const qint64 n = m_list.size();
    task.begin(validateTexts::escapeHint, n);
    std::vector<qsizetype> only;
    const bool completed = task.forEach(
        n,
        [&](qint64 i) {
            task.showValue(i);
            m_report.refresh();
        },
        [&](qint64 i) {
            const QString marked = m_list[i].trimmed();
            if (marked.isEmpty())
                return;
            const MarkedBreaks expectedBreaks = BreaksOfMarkedWord(marked);
            const HyphenatedWord done = HyphenateWord(cache, expectedBreaks.word, scratch);
            if (done.tooLong)
                return;
            const std::vector<qsizetype> ours = BreaksOfHyphenated(expectedBreaks.word, done.word);
            only.clear();
            std::set_intersection(ours.begin(), ours.end(), expectedBreaks.breaks.begin(), expectedBreaks.breaks.end(),
                                  std::back_inserter(only));
            const qint64 good = qint64(only.size());
            m_good += good;
            m_wrong += qint64(ours.size()) - good;
            m_missed += qint64(expectedBreaks.breaks.size()) - good;
            if (ours != expectedBreaks.breaks)
                m_report.issue(differs + done.word + expected + marked + QLatin1Char('\'') + listLineReference +
                               QString::number(i + 1));
        });
    if (!completed) {
        task.cancel(QString());
        return false;
    }
    task.finish(QString());
    m_report.gather(validateTexts::done);
    m_report.gather(hypValidateTexts::goodBreaks + task.formatCount(m_good));
    m_report.gather(hypValidateTexts::wrongBreaks + task.formatCount(m_wrong));
    m_report.gather(hypValidateTexts::missedBreaks + task.formatCount(m_missed));
    m_report.gather(QString());
    m_report.gather(QString());
    m_report.endStep();
    return true;
}

} // namespace lexaloom

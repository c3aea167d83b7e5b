/*
 * Splits one command line into a command word and arguments separated by runs of spaces. Returns
 * nothing for an unclosed quote or a line with no command word.
 */
#include "common/commandline.h"

std::optional<ArchiverCommandLine> parseArchiverCommandLine(QStringView line) {
    ArchiverCommandLine parsed;
    qsizetype at = 0;
    const auto skipSpaces = [&] {
        while (at < line.size() && line[at] == u' ')
            ++at;
    };
    skipSpaces();
    while (at < line.size()) {
        QString word;
        if (line[at] == u'"') {
            const qsizetype start = ++at;
            qsizetype end = -1;
            for (qsizetype i = start; i < line.size(); ++i) {
                // A quote closes the word only when a space or the end of the line follows it. For
                // example, `"x"y" z` gives the word `x"y`, then `z`.
                if (line[i] == u'"' && (i + 1 == line.size() || line[i + 1] == u' ')) {
                    end = i;
                    break;
                }
            }
            if (end < 0)
                return std::nullopt; // an unclosed quote
            word = line.sliced(start, end - start).toString();
            at = end + 1;
        } else {
            const qsizetype start = at;
            while (at < line.size() && line[at] != u' ')
                ++at;
            word = line.sliced(start, at - start).toString();
        }
        // The first word becomes the command; each later word is appended to the arguments.
        if (parsed.command.isNull())
            parsed.command = word;
        else
            parsed.arguments.append(word);
        skipSpaces();
    }
    // A line of nothing but spaces yields no command.
    if (parsed.command.isEmpty())
        return std::nullopt;
    return parsed;
}

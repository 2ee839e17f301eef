// Splitting an arguments text into words: the shell's quoting, none of its expansion.
#include "CommandWords.h"

namespace {

// Only space, tab and newline separate words; a carriage return is part of a word.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

}  // namespace

// Words are cleared first; on failure they hold the words finished before the error, e.g. "a 'b"
// gives {"a"} and false.
bool splitCommandWords(const std::string& text, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::string word;
    bool inWord = false;  // a word has begun, even an empty quoted one
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (isBlank(c)) {
            // Several blanks in a row push only once, because inWord is false after the first.
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            ++i;
        } else if (c == '\'') {
            // Inside single quotes everything up to the next quote is literal, backslashes
            // included.
            const std::size_t close = text.find('\'', i + 1);
            if (close == std::string::npos) {
                error = "a single quote is not closed";
                return false;
            }
            // 'a b' adds "a b"; '' adds nothing yet still marks a word, so it yields an empty
            // word.
            word.append(text, i + 1, close - i - 1);
            inWord = true;
            i = close + 1;
        } else if (c == '"') {
            inWord = true;
            // Starts on the character after the opening quote.
            for (++i;; ++i) {
                if (i >= text.size()) {
                    error = "a double quote is not closed";
                    return false;
                }
                const char d = text[i];
                if (d == '"') break;
                // A backslash as the text's last character falls through to be added, then the
                // next pass reports the unclosed quote.
                if (d == '\\' && i + 1 < text.size()) {
                    const char next = text[i + 1];
                    if (next == '\n') {
                        // Together with the loop's own step, this skips both the backslash and the
                        // newline, which joins the lines.
                        ++i;
                        continue;
                    }
                    // Only these four characters lose their backslash; in "a\b" both characters
                    // stay, giving a\b.
                    if (next == '"' || next == '\\' || next == '$' || next == '`') {
                        word += next;
                        ++i;
                        continue;
                    }
                }
                word += d;
            }
            // Steps past the closing quote while the word goes on, so ab"cd"ef gives abcdef.
            ++i;
        } else if (c == '\\') {
            if (i + 1 >= text.size()) {
                error = "the text ends with a lone backslash";
                return false;
            }
            // A backslash before a newline joins the lines and starts no word, so text made only
            // of that pair gives no words.
            if (text[i + 1] != '\n') {
                word += text[i + 1];
                inWord = true;
            }
            i += 2;
        } else {
            word += c;
            inWord = true;
            ++i;
        }
    }
    // The last word has no blank after it, so it is pushed here.
    if (inWord) words.push_back(word);
    return true;
}

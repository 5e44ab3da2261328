/*
 * Turns the text of a grammar description into a checked GrammarDescription, or raises an error
 * for the first fault met. The lexer cuts the whole text into tokens that carry their source
 * places and closes the list with an End token. A recursive-descent parser then walks the tokens
 * once and fills in actions, classes and rules as the statements come. Classes must be defined
 * before use, while rule references and action names stay open until the last statement has been
 * read. A closing pass resolves those names and only then searches for recursion, because that
 * search looks rules up without checking that they exist.
 */
#include "build-tools/hbGrammarDescription.h"

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace buildtools {

namespace {

// Compares with ASCII ranges directly, so the locale has no influence and bytes above 0x7F,
// negative where char is signed, simply do not start a name.
bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns -1 for anything that is not a hexadecimal digit, which callers test with "< 0"; 'b' and
// 'B' both give 11.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reserved words: ExpectName refuses them as names, and StartsAtom stops an expression at them. A
// rule that lacks its ';' is therefore reported at the next statement's keyword instead of
// swallowing it as a reference.
const std::set<std::string> kKeywords = {"actions", "class", "rule", "start", "except"};

struct Token {
    enum class Kind { Name, String, Char, Number, Punct, End };
    // End is the default so that Lexer::Run can close the list with a token it has given nothing
    // but a place.
    Kind kind = Kind::End;
    std::string text;   // name, punctuation or the bytes of a string
    uint32_t value = 0; // byte of a character literal, value of a number
    SourcePlace place;
    std::vector<uint32_t> byteColumns;  // of a string: the column where each byte is written
};

// Splits the description into tokens; '#' starts a comment up to the end of its line.
class Lexer {
public:
    // Keeps a reference to the text but a copy of the file name, so the text must outlive the
    // lexer.
    Lexer(const std::string& text, const std::string& file) : m_text(text), m_file(file) {}

    std::vector<Token> Run() {
        std::vector<Token> tokens;
        for (;;) {
            SkipBlanksAndComments();
            Token token;
            // Taken after the blanks are skipped and before anything is consumed, so the place is
            // that of the token's first character.
            token.place = Place();
            if (m_pos >= m_text.size()) {
                // The End token is appended even for an empty text. The parser depends on it: Peek
                // reads without a bounds check, and Next refuses to step past End.
                tokens.push_back(token);
                return tokens;
            }
            const char c = m_text[m_pos];
            if (IsNameStart(c)) {
                token.kind = Token::Kind::Name;
                while (m_pos < m_text.size() && IsNameChar(m_text[m_pos]))
                    token.text += Advance();
            } else if (IsDigit(c)) {
                token.kind = Token::Kind::Number;
                token.value = ReadNumber(token.place);
            } else if (c == '"') {
                token.kind = Token::Kind::String;
                token.text = ReadQuoted('"', token.place, &token.byteColumns);
                // Rejecting "" here means that every String token holds at least one byte, which
                // ParseAtom relies on when it splits a string into bytes.
                if (token.text.empty())
                    ThrowGrammarError(token.place, "an empty string matches nothing");
            } else if (c == '\'') {
                token.kind = Token::Kind::Char;
                const std::string bytes = ReadQuoted('\'', token.place, nullptr);
                // Counts bytes after escapes are decoded: '\x41' is one byte and passes, while a
                // character that UTF-8 writes in two bytes does not.
                if (bytes.size() != 1)
                    ThrowGrammarError(token.place,
                                      "a character literal holds exactly one byte (use \"...\" for several)");
                // The detour through uint8_t keeps the value in 0..255; where char is signed,
                // '\xFF' would otherwise widen to a huge number instead of 255.
                token.value = static_cast<uint8_t>(bytes[0]);
            } else if (c == '.' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '.') {
                // A range such as 0..9 arrives here after its first number, since ReadNumber stops
                // at the dot. A single dot is no token and ends up as an unexpected character.
                token.kind = Token::Kind::Punct;
                token.text = "..";
                Advance();
                Advance();
            } else if (std::string("=;|()[]{}*+?").find(c) != std::string::npos) {
                token.kind = Token::Kind::Punct;
                token.text = std::string(1, Advance());
            } else {
                ThrowGrammarError(token.place, "unexpected character " + ByteText(static_cast<uint8_t>(c)));
            }
            tokens.push_back(token);
        }
    }

private:
    SourcePlace Place() const { return SourcePlace{m_file, m_line, m_column}; }

    // The one place that moves m_pos, so line and column cannot drift from it. Columns count bytes
    // from 1: a tab is one column, a multi-byte UTF-8 character several. Callers check for the end
    // of the text first.
    char Advance() {
        const char c = m_text[m_pos++];
        if (c == '\n') {
            ++m_line;
            m_column = 1;
        } else {
            ++m_column;
        }
        return c;
    }

    void SkipBlanksAndComments() {
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                Advance();
            } else if (c == '#') {
                // Stops in front of the newline, which the outer loop then consumes as a blank.
                while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                    Advance();
            } else {
                return;
            }
        }
    }

    // Called with m_pos on a digit. Reads decimal or 0x-prefixed hexadecimal; a leading zero alone
    // does not change the base, so 010 is ten.
    uint32_t ReadNumber(const SourcePlace& place) {
        std::string digits;
        bool hex = false;
        if (m_text[m_pos] == '0' && m_pos + 1 < m_text.size() && (m_text[m_pos + 1] == 'x' || m_text[m_pos + 1] == 'X')) {
            hex = true;
            Advance();
            Advance();
        }
        // Takes letters and underscores along with the digits, so that 12ab is one malformed
        // number rather than the number 12 followed by the name ab.
        while (m_pos < m_text.size() && IsNameChar(m_text[m_pos]))
            digits += Advance();
        uint32_t value = 0;
        for (char d : digits) {
            const int v = hex ? HexValue(d) : (IsDigit(d) ? d - '0' : -1);
            if (v < 0)
                ThrowGrammarError(place, "malformed number \"" + std::string(hex ? "0x" : "") + digits + "\"");
            value = value * (hex ? 16 : 10) + uint32_t(v);
            // Checked after each digit, so the value cannot overflow however long the number is:
            // it is at most 255 before a step and at most 255 * 16 + 15 = 4095 after it.
            if (value > 255)
                ThrowGrammarError(place, "a byte value is at most 255 (0xFF)");
        }
        // Only a bare 0x prefix can leave no digits, because a decimal number starts with the
        // digit that brought the lexer here.
        if (digits.empty())
            ThrowGrammarError(place, "malformed number \"0x\"");
        return value;
    }

    // Consumes the opening quote, then decodes up to the closing one. If columns is given, it
    // receives one entry for each byte returned, so both stay the same length.
    std::string ReadQuoted(char quote, const SourcePlace& place, std::vector<uint32_t>* columns) {
        Advance();
        std::string bytes;
        for (;;) {
            // A literal may not cross a line end, so a forgotten quote is reported at its opening
            // instead of running on into later lines.
            if (m_pos >= m_text.size() || m_text[m_pos] == '\n')
                ThrowGrammarError(place, std::string("missing closing ") + quote);
            // Noted before the character is consumed, so an escape counts from its backslash. With
            // the opening quote in column 5, "a\x41b" records the columns 6, 7 and 11.
            if (columns && m_text[m_pos] != quote)
                columns->push_back(m_column);
            const char c = Advance();
            if (c == quote)
                return bytes;
            if (c != '\\') {
                bytes += c;
                continue;
            }
            // The backslash has just been consumed, hence the minus one to point back at it.
            const SourcePlace escapePlace{m_file, m_line, m_column - 1};
            if (m_pos >= m_text.size())
                ThrowGrammarError(place, std::string("missing closing ") + quote);
            const char e = Advance();
            switch (e) {
            case '\\': bytes += '\\'; break;
            case '\'': bytes += '\''; break;
            case '"': bytes += '"'; break;
            case 't': bytes += '\t'; break;
            case 'n': bytes += '\n'; break;
            case 'r': bytes += '\r'; break;
            // Takes no further digits, so \01 is a zero byte followed by the character 1.
            case '0': bytes += '\0'; break;
            case 'x': {
                // Both digits are looked up before either is consumed, and the end of the text
                // counts as a missing digit. \x4A gives 4 * 16 + 10 = 74.
                const int high = m_pos < m_text.size() ? HexValue(m_text[m_pos]) : -1;
                const int low = m_pos + 1 < m_text.size() ? HexValue(m_text[m_pos + 1]) : -1;
                if (high < 0 || low < 0)
                    ThrowGrammarError(escapePlace, "\\x needs two hexadecimal digits");
                Advance();
                Advance();
                bytes += static_cast<char>(high * 16 + low);
                break;
            }
            default:
                ThrowGrammarError(escapePlace, std::string("unknown escape \\") + e +
                                                   " (known: \\\\ \\' \\\" \\t \\n \\r \\0 \\xHH)");
            }
        }
    }

    const std::string& m_text;
    std::string m_file;
    std::size_t m_pos = 0;
    uint32_t m_line = 1;
    uint32_t m_column = 1;
};

class Parser {
public:
    Parser(std::vector<Token> tokens, const std::string& file) : m_tokens(std::move(tokens)) {
        m_description.fileName = file;
    }

    GrammarDescription Run() {
        std::map<std::string, SourcePlace> actionPlaces;
        while (Peek().kind != Token::Kind::End) {
            // Copied rather than referenced, as Next returns by value; the keyword's place is
            // still needed for messages after later tokens are read.
            const Token keyword = Next();
            if (keyword.kind != Token::Kind::Name || !kKeywords.count(keyword.text) || keyword.text == "except")
                ThrowGrammarError(keyword.place, "expected a statement (actions, class, rule or start), found " +
                                                     Describe(keyword));
            if (keyword.text == "actions") {
                // Several actions statements add to the same list. The position in that list is
                // the symbol number, so reordering the declarations renumbers the actions.
                while (Peek().kind == Token::Kind::Name) {
                    const Token name = ExpectName("an action name");
                    if (actionPlaces.count(name.text))
                        ThrowGrammarError(name.place, "action " + name.text + " is declared twice (first at " +
                                                          PlaceText(actionPlaces[name.text]) + ")");
                    // Tested before the insertion, so 256 actions with the numbers 0 to 255 fit
                    // and the next one is refused. Check narrows the index to uint8_t on that
                    // ground.
                    if (m_description.actions.size() == 256)
                        ThrowGrammarError(name.place, "more than 256 actions: the table numbers them in one byte");
                    actionPlaces[name.text] = name.place;
                    m_description.actions.push_back(name.text);
                }
                ExpectPunct(";");
            } else if (keyword.text == "class") {
                const Token name = ExpectName("a class name");
                CheckNewName(name);
                ExpectPunct("=");
                // The class is stored only after its items are parsed, so it can refer to earlier
                // classes but neither to itself nor to later ones. This keeps classes free of
                // cycles without a separate check.
                ClassDefinition definition{name.place, ParseClass()};
                // Possible although the items are never empty, since "except" can take everything
                // away, as in 'a' except 'a'.
                if (definition.bytes.none())
                    ThrowGrammarError(name.place, "class " + name.text + " holds no byte");
                ExpectPunct(";");
                m_description.classes[name.text] = definition;
            } else if (keyword.text == "rule") {
                const Token name = ExpectName("a rule name");
                CheckNewName(name);
                ExpectPunct("=");
                // Unknown names are accepted here, because a rule may refer to a class or rule
                // that is defined further down; Check settles them.
                RuleDefinition definition{name.place, ParseChoice()};
                ExpectPunct(";");
                m_description.rules[name.text] = std::move(definition);
            } else {
                const Token name = ExpectName("the name of the start rule");
                // An empty start means that none has been named yet, which works because a Name
                // token has at least one character.
                if (!m_description.start.empty())
                    ThrowGrammarError(keyword.place, "the start rule is named twice (first at " +
                                                         PlaceText(m_description.startPlace) + ")");
                m_description.start = name.text;
                m_description.startPlace = name.place;
                ExpectPunct(";");
            }
        }
        // Runs once all statements are in, since only then is it certain that a name is unknown.
        Check(actionPlaces);
        // Moves the member out, so a Parser is good for one Run only.
        return std::move(m_description);
    }

private:
    const Token& Peek() const { return m_tokens[m_next]; }
    Token Next() {
        // Stays on the End token however often it is called, which lets error paths read on
        // without leaving the vector.
        const Token& token = m_tokens[m_next];
        if (token.kind != Token::Kind::End)
            ++m_next;
        return token;
    }
    bool PeekPunct(const char* text) const {
        return Peek().kind == Token::Kind::Punct && Peek().text == text;
    }

    static std::string Describe(const Token& token) {
        switch (token.kind) {
        case Token::Kind::Name: return token.text;
        case Token::Kind::String: return QuotedBytes(token.text);
        case Token::Kind::Char: return ByteText(uint8_t(token.value));
        case Token::Kind::Number: return std::to_string(token.value);
        case Token::Kind::Punct: return "'" + token.text + "'";
        case Token::Kind::End: return "the end of the description";
        }
        return "";
    }

    Token ExpectName(const char* what) {
        const Token token = Next();
        if (token.kind != Token::Kind::Name || kKeywords.count(token.text))
            ThrowGrammarError(token.place, std::string("expected ") + what + ", found " + Describe(token));
        return token;
    }

    void ExpectPunct(const char* text) {
        const Token token = Next();
        if (token.kind != Token::Kind::Punct || token.text != text)
            ThrowGrammarError(token.place, std::string("expected '") + text + "', found " + Describe(token));
    }

    // Classes and rules share one set of names, because a reference in an expression does not say
    // which of the two it means. Actions are kept apart and may reuse such a name.
    void CheckNewName(const Token& name) {
        const SourcePlace* earlier = nullptr;
        if (auto c = m_description.classes.find(name.text); c != m_description.classes.end())
            earlier = &c->second.place;
        if (auto r = m_description.rules.find(name.text); r != m_description.rules.end())
            earlier = &r->second.place;
        if (earlier)
            ThrowGrammarError(name.place, name.text + " is defined twice (first at " + PlaceText(*earlier) + ")");
    }

    // class := items [except items]; items are bytes, ranges, strings (each of their
    // bytes) and earlier classes.
    ByteSet ParseClass() {
        // "except" takes away from everything to its left, and the items to its right are united
        // first: 'a'..'e' except 'b' 'c' leaves a, d and e. A second "except" is left for the
        // caller, whose expected punctuation then fails.
        ByteSet bytes = ParseClassItems();
        if (Peek().kind == Token::Kind::Name && Peek().text == "except") {
            Next();
            bytes &= ~ParseClassItems();
        }
        return bytes;
    }

    ByteSet ParseClassItems() {
        ByteSet bytes;
        bool any = false;
        for (;;) {
            // The reference points into m_tokens, which does not change during parsing, so it
            // stays valid after Next.
            const Token& token = Peek();
            if (token.kind == Token::Kind::Char || token.kind == Token::Kind::Number) {
                const Token low = Next();
                // A lone byte is treated as a range of one, from low to low.
                uint32_t high = low.value;
                if (PeekPunct("..")) {
                    Next();
                    const Token last = Next();
                    if (last.kind != Token::Kind::Char && last.kind != Token::Kind::Number)
                        ThrowGrammarError(last.place, "expected the last byte of the range, found " + Describe(last));
                    high = last.value;
                    if (high < low.value)
                        ThrowGrammarError(low.place, "the range " + ByteText(uint8_t(low.value)) + ".." +
                                                         ByteText(uint8_t(high)) + " runs backwards");
                }
                // The counter is wider than a byte on purpose: with high at 255, a uint8_t would
                // wrap to 0 and the loop would not end.
                for (uint32_t b = low.value; b <= high; ++b)
                    bytes.set(b);
            } else if (token.kind == Token::Kind::String) {
                for (char c : Next().text)
                    bytes.set(static_cast<uint8_t>(c));
            } else if (token.kind == Token::Kind::Name && !kKeywords.count(token.text)) {
                const Token name = Next();
                // Looks among classes only, so a rule's name is refused inside a class even if
                // that rule is already defined.
                auto found = m_description.classes.find(name.text);
                if (found == m_description.classes.end())
                    ThrowGrammarError(name.place, name.text + " is not a class defined before this place");
                bytes |= found->second.bytes;
            } else {
                // Any token that cannot be an item ends the list and is left for the caller, but
                // at least one item must have come first.
                if (!any)
                    ThrowGrammarError(token.place, "expected the bytes of a class, found " + Describe(token));
                return bytes;
            }
            any = true;
        }
    }

    // Decides without consuming anything whether another atom follows. ParseSequence uses it both
    // to demand a first atom and to find the end, so a new kind of atom needs adding here as well
    // as in ParseAtom.
    bool StartsAtom() const {
        const Token& token = Peek();
        switch (token.kind) {
        case Token::Kind::String:
        case Token::Kind::Char:
        case Token::Kind::Number: return true;
        case Token::Kind::Name: return !kKeywords.count(token.text);
        case Token::Kind::Punct: return token.text == "(" || token.text == "[";
        default: return false;
        }
    }

    // Loosest binding level: alternatives hold sequences, and sequences hold atoms with their
    // postfix operators. So 'a' 'b'* | 'c' reads as ('a' ('b'*)) | 'c'.
    Expression ParseChoice() {
        Expression choice;
        choice.kind = Expression::Kind::Choice;
        choice.place = Peek().place;
        choice.items.push_back(ParseSequence());
        while (PeekPunct("|")) {
            Next();
            choice.items.push_back(ParseSequence());
        }
        // A single alternative is returned unwrapped, so a Choice node always has at least two
        // items; ParseSequence does likewise for its node.
        if (choice.items.size() == 1)
            return std::move(choice.items[0]);
        return choice;
    }

    Expression ParseSequence() {
        Expression sequence;
        sequence.kind = Expression::Kind::Sequence;
        sequence.place = Peek().place;
        // An empty alternative such as 'a' | ; is an error here; matching nothing has to be
        // written with '?' or '*'.
        if (!StartsAtom())
            ThrowGrammarError(Peek().place, "expected an expression, found " + Describe(Peek()));
        while (StartsAtom())
            sequence.items.push_back(ParsePostfix());
        if (sequence.items.size() == 1)
            return std::move(sequence.items[0]);
        return sequence;
    }

    // Each operator wraps what has been built so far, so they apply from left to right: 'a'+ {x}
    // becomes Actions around OneOrMore around the byte, and x fires on what completes the
    // repetition.
    Expression ParsePostfix() {
        Expression expression = ParseAtom();
        for (;;) {
            Expression wrapped;
            // The node's place is that of the operator, or of the '{', which is where Check
            // reports an undeclared action.
            wrapped.place = Peek().place;
            if (PeekPunct("*")) {
                wrapped.kind = Expression::Kind::ZeroOrMore;
            } else if (PeekPunct("+")) {
                wrapped.kind = Expression::Kind::OneOrMore;
            } else if (PeekPunct("?")) {
                wrapped.kind = Expression::Kind::Optional;
            } else if (PeekPunct("{")) {
                wrapped.kind = Expression::Kind::Actions;
                Next();
                while (Peek().kind == Token::Kind::Name)
                    wrapped.actionNames.push_back(ExpectName("an action name").text);
                if (wrapped.actionNames.empty())
                    ThrowGrammarError(wrapped.place, "an action list names at least one action");
                if (wrapped.actionNames.size() > 255)
                    ThrowGrammarError(wrapped.place, "an action list holds at most 255 actions");
                if (!PeekPunct("}"))
                    ThrowGrammarError(Peek().place, "expected an action name or '}', found " + Describe(Peek()));
            } else {
                return expression;
            }
            // Consumes the operator itself or, for an action list, the closing '}' that was only
            // peeked at.
            Next();
            // The old expression has to move into the wrapper before the wrapper replaces it.
            wrapped.items.push_back(std::move(expression));
            expression = std::move(wrapped);
        }
    }

    // Called only when StartsAtom holds, so a Name that gets here is not a keyword.
    Expression ParseAtom() {
        const Token token = Next();
        Expression atom;
        atom.place = token.place;
        switch (token.kind) {
        case Token::Kind::String:
            if (token.text.size() == 1) {
                atom.kind = Expression::Kind::Bytes;
                // Only the column needs correcting, since a string stays on one line.
                atom.place.column = token.byteColumns[0];
                atom.bytes.set(static_cast<uint8_t>(token.text[0]));
                return atom;
            }
            // A longer string becomes one Sequence, so a postfix operator applies to all of it:
            // "ab"* repeats both bytes. Each byte keeps its own column, so that messages can point
            // inside the string.
            atom.kind = Expression::Kind::Sequence;
            for (std::size_t i = 0; i < token.text.size(); ++i) {
                Expression byte;
                byte.kind = Expression::Kind::Bytes;
                byte.place = token.place;
                byte.place.column = token.byteColumns[i];
                byte.bytes.set(static_cast<uint8_t>(token.text[i]));
                atom.items.push_back(std::move(byte));
            }
            return atom;
        case Token::Kind::Char:
        case Token::Kind::Number:
            atom.kind = Expression::Kind::Bytes;
            atom.bytes.set(token.value);
            return atom;
        case Token::Kind::Name:
            atom.kind = Expression::Kind::Reference;
            atom.name = token.text;
            return atom;
        case Token::Kind::Punct:
            if (token.text == "(") {
                // Parentheses only group and leave no node of their own.
                Expression inner = ParseChoice();
                ExpectPunct(")");
                return inner;
            }
            if (token.text == "[") {
                atom.kind = Expression::Kind::Bytes;
                // Shares its syntax with the class statement, including "except" and references to
                // earlier classes.
                atom.bytes = ParseClass();
                if (atom.bytes.none())
                    ThrowGrammarError(token.place, "this class holds no byte");
                ExpectPunct("]");
                return atom;
            }
            break;
        default: break;
        }
        ThrowGrammarError(token.place, "expected an expression, found " + Describe(token));
    }

    // Whole-description checks: names, actions, start rule, no rule inside itself.
    void Check(const std::map<std::string, SourcePlace>& actionPlaces) {
        std::map<std::string, uint8_t> actionNumbers;
        for (std::size_t i = 0; i < m_description.actions.size(); ++i)
            actionNumbers[m_description.actions[i]] = uint8_t(i);
        std::set<std::string> fired;
        // Walks each rule's own tree and does not follow references, so it ends even when rules
        // refer to each other in a circle.
        std::function<void(Expression&)> resolve = [&](Expression& e) {
            if (e.kind == Expression::Kind::Reference && !m_description.classes.count(e.name) &&
                !m_description.rules.count(e.name))
                ThrowGrammarError(e.place, "unknown name " + e.name + " (neither a class nor a rule)");
            if (e.kind == Expression::Kind::Actions) {
                for (const std::string& name : e.actionNames) {
                    auto found = actionNumbers.find(name);
                    if (found == actionNumbers.end())
                        ThrowGrammarError(e.place, "action " + name + " is not declared in an actions statement");
                    // Appended in the order written, which is the firing order; a name listed
                    // twice is kept twice.
                    e.actions.push_back(found->second);
                    fired.insert(name);
                }
            }
            for (Expression& item : e.items)
                resolve(item);
        };
        for (auto& [name, rule] : m_description.rules)
            resolve(rule.expression);

        // Line and column are 0 because no token stands for a statement that is absent.
        if (m_description.start.empty())
            ThrowGrammarError(SourcePlace{m_description.fileName, 0, 0}, "no start statement names the start rule");
        if (!m_description.rules.count(m_description.start))
            ThrowGrammarError(m_description.startPlace, "the start rule " + m_description.start + " is not a rule");
        for (const std::string& name : m_description.actions)
            if (!fired.count(name))
                ThrowGrammarError(actionPlaces.at(name), "action " + name + " is declared but fired nowhere");
        // Must come after the names are resolved: the search below fetches rules with at() and
        // expects them to exist.
        CheckNoRecursion();
    }

    // Depth-first search over rule references. Meeting a rule that is still being visited means a
    // cycle, direct or through other rules.
    void CheckNoRecursion() {
        std::map<std::string, int> state;  // 1: being visited, 2: done
        std::vector<std::string> path;
        std::function<void(const Expression&)> visitExpression;
        std::function<void(const std::string&, const SourcePlace&)> visitRule =
            [&](const std::string& name, const SourcePlace& usedAt) {
                // A rule not met before is created with state 0, meaning unvisited.
                int& s = state[name];
                // A finished rule is not walked again, so each rule's expression is searched once
                // however often it is used.
                if (s == 2)
                    return;
                if (s == 1) {
                    std::string cycle;
                    bool inCycle = false;
                    for (const std::string& p : path) {
                        // Skips the rules that merely lead to the cycle. With the path a, b, c and
                        // a reference back to b, the text is "b -> c -> b" and a is left out.
                        inCycle = inCycle || p == name;
                        if (inCycle)
                            cycle += p + " -> ";
                    }
                    ThrowGrammarError(usedAt, "rule " + name + " refers to itself (" + cycle + name +
                                                  "); a grammar table cannot count nesting");
                }
                s = 1;
                path.push_back(name);
                visitExpression(m_description.rules.at(name).expression);
                path.pop_back();
                state[name] = 2;
            };
        visitExpression = [&](const Expression& e) {
            // References to classes are passed over, since a class holds bytes and cannot lead
            // back to a rule.
            if (e.kind == Expression::Kind::Reference && m_description.rules.count(e.name))
                visitRule(e.name, e.place);
            for (const Expression& item : e.items)
                visitExpression(item);
        };
        // Starts from every rule, so a cycle is found even if the start rule does not reach it.
        for (const auto& [name, rule] : m_description.rules)
            visitRule(name, rule.place);
    }

    std::vector<Token> m_tokens;
    std::size_t m_next = 0;
    GrammarDescription m_description;
};

} // namespace

GrammarDescription ParseGrammarDescription(const std::string& text, const std::string& fileName) {
    // The lexer finishes before parsing begins, so a bad character near the end of the text is
    // reported ahead of a syntax error near its start.
    return Parser(Lexer(text, fileName).Run(), fileName).Run();
}

GrammarDescription ReadGrammarDescription(const std::string& path) {
    // Binary mode keeps the bytes and columns as they are in the file; the lexer skips carriage
    // returns as blanks. An empty file opens normally and fails later for want of a start
    // statement.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        ThrowGrammarError(path + ": cannot open the grammar description");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        ThrowGrammarError(path + ": cannot read the grammar description");
    return ParseGrammarDescription(text.str(), path);
}

} // namespace buildtools

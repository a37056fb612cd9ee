/*
 * Turns the text of a scenario script into a list of typed steps, and finds values in a JSON
 * record by dotted path. Text is cut into lines, stripped of comments and split into words; a line
 * parser then checks the words and fills in one step. The first bad line throws a ScenarioError,
 * so a caller gets a complete script or none at all. Paths and values meant for the player's
 * record are checked against a freshly made default record, which lets a misspelt field fail while
 * the script is being read. The path lookup also serves callers that hold a record of their own.
 */
#include "app/ScenarioScript.h"

#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "data/UserData.h"
#include "platform/serial/Record.h"

namespace brindlemoor::app {
namespace {

using Kind = ScenarioStep::Kind;

// Splits on any run of whitespace, with no quoting. A carriage return counts as whitespace too, so
// lines ending in CR LF give the same words as lines ending in LF.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The line without its comment: a `#` that starts the line or follows a space or tab, so that
// `tap Shop/ChooseSkin#Skin-3` keeps its object.
std::string_view WithoutComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

// Joins the words in [from, to) with single spaces, so a run of spaces or tabs in the script comes
// back as one space, even inside a JSON string.
std::string Joined(const std::vector<std::string>& words, size_t from, size_t to) {
    std::string joined;
    for (size_t i = from; i < to; ++i) {
        joined += (i == from ? "" : " ") + words[i];
    }
    return joined;
}

// The whole text must be the number: "12" gives 12, while "12x", "+5", an empty text and a value
// too large for int give nothing.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Built on first use and then shared by later calls. Callers that want to change it must copy it
// first, as `set` does.
const nlohmann::json& DefaultRecordJson() {
    static const nlohmann::json record = serial::ToJson(*data::UserData::DefaultRecord());
    return record;
}

// Parses the words of one line. There must be at least one word, since Parse reads words[0]; the
// helpers index `words` unchecked, so the word count has to be tested before they are called.
class LineParser {
public:
    LineParser(int number, std::vector<std::string> lineWords) : line(number), words(std::move(lineWords)) {}

    // Being noreturn, it lets a function such as Json end in a failing branch without returning a
    // value.
    [[noreturn]] void Fail(const std::string& message) const { throw ScenarioError(line, message); }

    // Takes a trailing `within MS` off the words of a step that waits.
    void TakeWithin(ScenarioStep& step) {
        // Must run before the words are counted or joined: `wait-idle within 500` stores 500 and
        // leaves one word, which then passes Count(1). It also means that an expected text cannot
        // itself end in "within" and one more word.
        if (words.size() >= 2 && words[words.size() - 2] == "within") {
            const std::optional<int> ms = ParseInt(words.back());
            if (!ms || *ms < 0) {
                Fail("within needs milliseconds (0 or more), not \"" + words.back() + "\"");
            }
            step.withinMilliseconds = *ms;
            words.resize(words.size() - 2);
        }
    }

    void Count(size_t expected, const char* usage) const {
        if (words.size() != expected) {
            Fail(std::string("expected ") + usage);
        }
    }

    int NonNegative(size_t at, const char* what) const {
        const std::optional<int> value = ParseInt(words[at]);
        if (!value || *value < 0) {
            Fail(std::string(what) + " must be a whole number of 0 or more, not \"" + words[at] + "\"");
        }
        return *value;
    }

    // Splits at the first comma, so "120,48.5" gives x 120 and y 48.5. "1,2,3" fails because "2,3"
    // is not a whole number text, and a space after the comma makes two words, which the count
    // rejects.
    core::Vec2 Point(size_t at) const {
        const std::string& word = words[at];
        const size_t comma = word.find(',');
        const std::optional<float> x =
            comma == std::string::npos ? std::nullopt : ParseFloat(word.substr(0, comma));
        const std::optional<float> y =
            comma == std::string::npos ? std::nullopt : ParseFloat(word.substr(comma + 1));
        if (!x || !y) {
            Fail("a point is X,Y in logical pixels, not \"" + word + "\"");
        }
        return {*x, *y};
    }

    // CATEGORY/NAME, with #OBJECT when `withObject`.
    void Signal(size_t at, ScenarioStep& step, bool withObject) const {
        std::string word = words[at];
        if (withObject) {
            // The object comes off before the slash is looked for, so its name may contain a
            // slash. "Shop/ChooseSkin#Skin-3" leaves object "Skin-3", category "Shop" and name
            // "ChooseSkin". Without `withObject` a # stays part of the name.
            if (const size_t hash = word.find('#'); hash != std::string::npos) {
                step.object = word.substr(hash + 1);
                word.resize(hash);
                if (step.object.empty()) {
                    Fail("an empty object name after # in \"" + words[at] + "\"");
                }
            }
        }
        const size_t slash = word.find('/');
        // Requires exactly one slash with text on both sides; "/Open", "Shop/" and "A/B/C" all
        // fail.
        if (slash == std::string::npos || slash == 0 || slash + 1 == word.size() ||
            word.find('/', slash + 1) != std::string::npos) {
            Fail("expected CATEGORY/NAME, not \"" + words[at] + "\"");
        }
        step.category = word.substr(0, slash);
        step.name = word.substr(slash + 1);
    }

    // A record path the saved record has; only its array elements and what lies below a part the
    // new record leaves out (null, such as a level in progress) go unchecked.
    std::string Field(size_t at) const {
        const std::string& field = words[at];
        const nlohmann::json* node = &DefaultRecordJson();
        std::string_view rest = field;
        // Follows one key per pass and stops when the path is used up or the node is not an
        // object.
        while (!rest.empty() && node->is_object()) {
            const size_t dot = rest.find('.');
            const std::string key(rest.substr(0, dot));
            const auto found = node->find(key);
            if (found == node->end()) {
                Fail("the record has no field \"" + field + "\"");
            }
            node = &*found;
            rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
        }
        // Path left over here means the walk ended on something other than an object. An array or
        // null may hold more in a real record, but a number, string or boolean has nothing below
        // it.
        if (!rest.empty() && !node->is_array() && !node->is_null()) {
            Fail("the record has no field \"" + field + "\"");
        }
        return field;
    }

    // Strings need their JSON quotes: "Bob" parses, a bare Bob does not. The parse error is turned
    // into a ScenarioError so that it carries the script line.
    nlohmann::json Json(const std::string& text) const {
        try {
            return nlohmann::json::parse(text);
        } catch (const nlohmann::json::parse_error&) {
            Fail("the value is not JSON: " + text);
        }
    }

    // FIELD == VALUE from word `at` on.
    void Comparison(size_t at, ScenarioStep& step) const {
        // The size test comes first and guards words[at + 1]. For `expect saved Coins == 5`, `at`
        // is 2, so five words are needed and the value starts at word 4.
        if (words.size() < at + 3 || words[at + 1] != "==") {
            Fail("expected FIELD == VALUE");
        }
        step.field = Field(at);
        step.value = Json(Joined(words, at + 2, words.size()));
    }

    ScenarioStep Parse();

    int line;
    std::vector<std::string> words;
};

ScenarioStep LineParser::Parse() {
    ScenarioStep step;
    step.line = line;
    // This reference survives TakeWithin, which only shortens the vector and never removes the
    // first word, because that word is the verb and not "within".
    const std::string& verb = words[0];
    if (verb == "tap") {
        step.kind = Kind::Tap;
        Count(2, "tap CATEGORY/NAME[#OBJECT]");
        Signal(1, step, true);
    } else if (verb == "tap-bottle") {
        step.kind = Kind::TapBottle;
        Count(2, "tap-bottle INDEX");
        step.first = NonNegative(1, "a bottle index");
    } else if (verb == "drag") {
        step.kind = Kind::Drag;
        Count(3, "drag X,Y X,Y");
        step.from = Point(1);
        step.to = Point(2);
    } else if (verb == "drag-slot") {
        step.kind = Kind::DragSlot;
        Count(3, "drag-slot FROM TO");
        step.first = NonNegative(1, "a slot");
        step.second = NonNegative(2, "a slot");
    } else if (verb == "drag-merge") {
        step.kind = Kind::DragMerge;
        Count(2, "drag-merge LEVEL");
        step.first = NonNegative(1, "a bottle level");
    } else if (verb == "play-level") {
        step.kind = Kind::PlayLevel;
        TakeWithin(step);
        Count(1, "play-level [within MS]");
    } else if (verb == "type") {
        step.kind = Kind::Type;
        Count(2, "type TEXT");
        step.text = words[1];
    } else if (verb == "back") {
        step.kind = Kind::Back;
        Count(1, "back, alone");
    } else if (verb == "wait") {
        step.kind = Kind::Wait;
        Count(2, "wait MS");
        step.first = NonNegative(1, "milliseconds");
    } else if (verb == "wait-idle") {
        step.kind = Kind::WaitIdle;
        TakeWithin(step);
        Count(1, "wait-idle [within MS]");
    } else if (verb == "set") {
        step.kind = Kind::Set;
        if (words.size() < 3) {
            Fail("expected set FIELD VALUE");
        }
        step.field = Field(1);
        step.value = Json(Joined(words, 2, words.size()));
        // Tries the value out on a copy of the default record, so a value of the wrong type fails
        // here with its line number instead of while the game is running.
        nlohmann::json record = DefaultRecordJson();
        // The lookup finds nothing for a path below a null part or to an element the default array
        // lacks. Field lets such paths through, so their values go untested here.
        if (nlohmann::json* target = RecordField(record, step.field); target != nullptr) {
            *target = step.value;
            try {
                serial::FromJson<data::UserData::SaveData>(record);
            } catch (const std::exception& error) {
                Fail("the record cannot hold " + step.value.dump() + " in \"" + step.field +
                     "\": " + error.what());
            }
        }
    } else if (verb == "screenshot") {
        step.kind = Kind::Screenshot;
        Count(2, "screenshot PATH");
        step.path = words[1];
    } else if (verb == "quit") {
        step.kind = Kind::Quit;
        Count(1, "quit, alone");
    } else if (verb == "expect") {
        // Taken off before the kind is read, so each kind of expectation accepts a time limit, and
        // `expect within 500` is left with no kind and fails below.
        TakeWithin(step);
        const std::string what = words.size() > 1 ? words[1] : "";
        if (what == "view") {
            step.kind = Kind::ExpectView;
            // Any other fourth word falls through to Count(3), which rejects it.
            if (words.size() == 4 && words[3] == "hidden") {
                step.hidden = true;
            } else {
                Count(3, "expect view CATEGORY/NAME [hidden]");
            }
            Signal(2, step, false);
        } else if (what == "log") {
            step.kind = Kind::ExpectLog;
            if (words.size() < 3) {
                Fail("expected expect log TEXT");
            }
            step.text = Joined(words, 2, words.size());
        } else if (what == "record" || what == "saved") {
            step.kind = what == "record" ? Kind::ExpectRecord : Kind::ExpectSaved;
            Comparison(2, step);
        } else if (what == "text") {
            step.kind = Kind::ExpectText;
            if (words.size() < 5 || words[3] != "contains") {
                Fail("expected expect text CATEGORY/NAME contains TEXT");
            }
            Signal(2, step, false);
            step.text = Joined(words, 4, words.size());
        } else if (what == "bottles") {
            step.kind = Kind::ExpectBottles;
            Count(3, "expect bottles N");
            step.first = NonNegative(2, "a count of bottles");
        } else if (what == "pours") {
            step.kind = Kind::ExpectPours;
            Count(3, "expect pours N");
            step.first = NonNegative(2, "a count of pours");
        } else {
            Fail("expect what? view, log, record, saved, text, bottles or pours, not \"" + what + "\"");
        }
    } else {
        Fail("unknown step \"" + verb + "\"");
    }
    return step;
}

// One body serves const and mutable records. Unlike Field, it steps into arrays by index: "a.2.b"
// is member b of element 2 of a. The result points into `record`; nullptr means the path does not
// exist, while a JSON null that is present gives a valid pointer.
template <class Json>
Json* FindField(Json& record, std::string_view field) {
    Json* node = &record;
    while (true) {
        const size_t dot = field.find('.');
        const std::string key(field.substr(0, dot));
        if (node->is_object()) {
            const auto found = node->find(key);
            if (found == node->end()) {
                return nullptr;
            }
            node = &*found;
        } else if (node->is_array()) {
            const std::optional<int> index = ParseInt(key);
            // The sign is tested before the cast, since -1 as size_t would become a huge index.
            if (!index || *index < 0 || static_cast<size_t>(*index) >= node->size()) {
                return nullptr;
            }
            node = &(*node)[static_cast<size_t>(*index)];
        } else {
            return nullptr;
        }
        // No dot was left, so the key just followed was the last one.
        if (dot == std::string_view::npos) {
            return node;
        }
        field = field.substr(dot + 1);
    }
}

}  // namespace

ScenarioError::ScenarioError(int lineNumber, const std::string& message)
    : std::runtime_error(message), line(lineNumber) {}

ScenarioScript ParseScenario(std::string_view text) {
    ScenarioScript script;
    int number = 0;
    // `<=` lets empty text and the empty piece after a final newline through as a blank line.
    // After the last line `start` becomes size + 1, which ends the loop.
    for (size_t start = 0; start <= text.size();) {
        // Counted before blank and comment lines are skipped, so the numbers in errors match the
        // file.
        ++number;
        const size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        std::vector<std::string> words = SplitWords(WithoutComment(line));
        if (words.empty()) {
            continue;
        }
        // A setting for the whole script, accepted on any line. It adds no step, so a script
        // holding nothing else still fails as empty.
        if (words[0] == "allow-errors") {
            if (words.size() != 1) {
                throw ScenarioError(number, "expected allow-errors, alone");
            }
            script.allowErrors = true;
            continue;
        }
        script.steps.push_back(LineParser(number, std::move(words)).Parse());
    }
    if (script.steps.empty()) {
        throw ScenarioError(0, "the script has no steps");
    }
    return script;
}

ScenarioScript LoadScenario(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ScenarioError(0, "cannot read the script " + file.string());
    }
    std::ostringstream content;
    // An empty file copies nothing and leaves the content empty, so it is reported as a script
    // with no steps.
    content << in.rdbuf();
    return ParseScenario(content.str());
}

const nlohmann::json* RecordField(const nlohmann::json& record, std::string_view field) {
    return FindField(record, field);
}

// The mutable overload lets a caller write through the pointer, as `set` does on its trial copy.
nlohmann::json* RecordField(nlohmann::json& record, std::string_view field) {
    return FindField(record, field);
}

}  // namespace brindlemoor::app

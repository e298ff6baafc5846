/*
 * Turns a text script into a list of input events, or into a single error line. Load reads the
 * file and hands its content to Parse, which goes line by line: it splits the fields, builds the
 * event for the action word, then checks it against the frame order and against which pointers are
 * down. The first bad line ends the parse and no part of the script is returned.
 */
#include "engine/input/InputScript.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace engine {

namespace {

// The returned views point into `line`, and Parse relies on that to find where the action word
// ends.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of the line leave `start` at its end, so no empty token is added and
        // callers may use front() freely.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole string must be consumed, so "12a" fails, and a number too large for int64_t fails
// through `ec`. The sign test also refuses "-0", which from_chars would read as 0.
bool ParseFrame(std::string_view s, int64_t& out) {
    if (s.empty() || s.front() == '-' || s.front() == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// from_chars accepts "inf" and "nan", so isfinite has to refuse them; a NaN would slip through the
// range checks in Parse, since comparisons with it are false. A minus sign passes here and is left
// to those checks.
bool ParseCoordinate(std::string_view s, float& out) {
    if (s.empty() || s.front() == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Where each device stands while the lines are read, to catch impossible sequences.
struct DeviceState {
    bool down = false;
    int pressLine = 0;
};

} // namespace

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    // A folder opens as a stream on some systems and reads as empty: refuse it by name.
    std::error_code ec;
    // A missing path is not refused here; it falls through to the open below, which reports it as
    // unreadable.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        error = fmt::format("{0}: is not a regular file", path);
        return std::nullopt;
    }
    // Binary mode leaves the line ends as they are; Parse strips the carriage returns itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("{0}: cannot be read", path);
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, not the bad bit on `in`, so it loads as a script
    // with no events.
    text << in.rdbuf();
    if (in.bad()) {
        error = fmt::format("{0}: cannot be read", path);
        return std::nullopt;
    }
    std::string content = text.str();
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first frame number or hide a leading '#'.
    if (std::string_view(content).substr(0, bom.size()) == bom) content.erase(0, bom.size());
    return Parse(content, path, error);
}

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& sourceName,
                                              std::string& error) {
    std::vector<InputEvent> events;
    DeviceState touch, mouse;
    int64_t lastFrame = 0;
    int lastFrameLine = 0;
    int lineNo = 0;
    // Captures lineNo by reference, so the message names the line being read when it is called.
    auto fail = [&](const std::string& what) {
        error = fmt::format("{0}:{1}: {2}", sourceName, lineNo, what);
        return std::nullopt;
    };

    size_t pos = 0;
    // The last line sets pos to size + 1, which ends the loop. The text "a" takes one pass; "a\n"
    // takes a second one with an empty line, which is skipped.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // With Windows line ends the '\r' would otherwise join the last field, making "touch" an
        // unknown device, or be typed as text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> t = Tokens(line);
        // Only a '#' that starts the first field marks a comment: "5 text #1" types "#1".
        if (t.empty() || t[0].front() == '#') continue;
        auto pointerShape = [&] {
            return fail(fmt::format("expected 'FRAME press|move|release X Y touch|mouse', got {0} field{1}", t.size(),
                                    t.size() == 1 ? "" : "s"));
        };
        if (t.size() < 2) return pointerShape();

        InputEvent e;
        if (!ParseFrame(t[0], e.frame)) return fail(fmt::format("frame '{0}' is not a whole number of 0 or more", t[0]));
        // What follows the action word, for the lines that take the rest of the line.
        std::string_view rest = line.substr(static_cast<size_t>(t[1].data() + t[1].size() - line.data()));
        if (t[1] == "tap") {
            // Only the ends are trimmed, so object names with spaces inside stay whole.
            std::string_view path = Trimmed(rest);
            if (path.empty()) return fail("expected 'FRAME tap PATH', the scene path of an interface object");
            e = InputEvent::TapAt(std::string(path), e.frame);
        } else if (t[1] == "text") {
            // One space or tab ends the word; everything after it is typed, spaces included.
            if (!rest.empty()) rest.remove_prefix(1);
            // For "7 text  hi" with two spaces, one was dropped above and " hi" is typed.
            if (rest.empty()) return fail("expected 'FRAME text STRING', the text to type");
            e = InputEvent::Typed(std::string(rest), e.frame);
        } else if (t[1] == "key") {
            if (t.size() != 3) return fail(fmt::format("expected 'FRAME key NAME', got {0} fields", t.size()));
            std::optional<KeyCode> key = KeyFromName(t[2]);
            if (!key) return fail(fmt::format("unknown key '{0}' (expected one of {1})", t[2], KeyNames()));
            e = InputEvent::KeyDown(*key, e.frame);
        } else {
            if (t[1] == "press")
                e.action = InputEvent::Action::Press;
            else if (t[1] == "move")
                e.action = InputEvent::Action::Move;
            else if (t[1] == "release")
                e.action = InputEvent::Action::Release;
            else
                return fail(fmt::format("unknown action '{0}' (expected press, move, release, tap, text or key)", t[1]));
            // Counted after the action word is known, so a misspelled action is reported as such;
            // it also guards the reads of t[2] to t[4].
            if (t.size() != 5) return pointerShape();
            if (!ParseCoordinate(t[2], e.position.x)) return fail(fmt::format("x '{0}' is not a number", t[2]));
            if (!ParseCoordinate(t[3], e.position.y)) return fail(fmt::format("y '{0}' is not a number", t[3]));
            // Both edges count as on the screen: x 1080 passes, 1080.5 fails.
            if (e.position.x < 0.0f || e.position.x > kScreenWidth)
                return fail(fmt::format("x {0} is off the screen (0 to {1})", t[2], kScreenWidth));
            if (e.position.y < 0.0f || e.position.y > kScreenHeight)
                return fail(fmt::format("y {0} is off the screen (0 to {1})", t[3], kScreenHeight));
            if (t[4] == "touch")
                e.device = InputEvent::Device::Touch;
            else if (t[4] == "mouse")
                e.device = InputEvent::Device::Mouse;
            else
                return fail(fmt::format("unknown device '{0}' (expected touch or mouse)", t[4]));
        }

        // Equal frames are fine and keep their file order. InputSystem stops at the first scripted
        // event not yet due, so an earlier frame placed after a later one would apply late.
        if (!events.empty() && e.frame < lastFrame)
            return fail(fmt::format("frame {0} comes after frame {1} (line {2}); lines must be in frame order", e.frame,
                                    lastFrame, lastFrameLine));
        lastFrame = e.frame;
        lastFrameLine = lineNo;

        bool isTouch = e.device == InputEvent::Device::Touch;
        // Keyboard events also pick `mouse` here, without effect, because the Key and Text cases
        // never use `d`.
        DeviceState& d = isTouch ? touch : mouse;
        const char* name = isTouch ? "touch" : "mouse button";
        switch (e.action) {
        case InputEvent::Action::Tap:
            // A tap is finger 0 going down and up: it cannot start while the finger is down.
            if (touch.down) return fail(fmt::format("tap while the touch is down since line {0}", touch.pressLine));
            // The tap includes its own release, so `touch` stays up and a press may follow.
            break;
        case InputEvent::Action::Key:
        case InputEvent::Action::Text:
            break;
        case InputEvent::Action::Press:
            if (d.down) return fail(fmt::format("{0} pressed again while down since line {1}", name, d.pressLine));
            d.down = true;
            // Kept so that a second press, or a tap, can name the line that put the pointer down.
            d.pressLine = lineNo;
            break;
        case InputEvent::Action::Move:
            if (isTouch && !d.down) return fail("touch move with no touch down (press first)");
            break;
        case InputEvent::Action::Release:
            if (!d.down) return fail(fmt::format("{0} released while not pressed", name));
            d.down = false;
            break;
        case InputEvent::Action::Cancel:
            break;
        }
        events.push_back(e);
    }
    // A pointer may still be down here: a script that ends without a release is accepted.
    return InputScript(std::move(events));
}

} // namespace engine

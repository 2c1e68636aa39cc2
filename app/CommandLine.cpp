/*
 * Turns the argument list into an Options value in one pass from left to right, and holds the help
 * text. Parsing stops at the first bad argument and returns with error set, so the options are
 * then only partly filled in and the caller has to look at error before it uses them. Numbers are
 * checked here, while folder and file names are taken as written.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace vh::app {

namespace {

// Succeeds only when the whole text is one number that fits T. from_chars skips no leading spaces
// and takes no plus sign, and the end test refuses leftovers, so "12x" and "" both fail. With an
// unsigned T a minus sign fails as well.
template <class T>
bool number(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string usage() {
    return "usage: vossa-house [options]\n"
           "  --headless        run without a window\n"
           "  --frames N        run N frames, then quit\n"
           "  --seed N          seed the random source\n"
           "  --data-dir DIR    folder of the saved preferences\n"
           "                    (default $XDG_DATA_HOME/vossa-house or "
           "~/.local/share/vossa-house;\n"
           "                    with --script, a fresh temporary folder)\n"
           "  --content DIR     content folder (scenes, templates, build order)\n"
           "  --script FILE     run a scenario file headless (implies --headless)\n"
           "  --screenshot FILE draw the window and write its last frame as a PNG\n"
           "                    (after --frames N; after --script, the scenario's end;\n"
           "                    else the first frame)\n"
           "  --fullscreen      start in fullscreen (F11 or Alt+Enter toggles)\n"
           "  --autoplay        the bot plays the career from a first launch (a fresh\n"
           "                    temporary data folder unless --data-dir); headless it\n"
           "                    prints a line a level and exits 0 only when all ten are\n"
           "                    won; in the window any key or click hands over to you\n"
           "  --help            this text\n"
           "exit status: 0 success, 1 a scenario step failed or the autoplay career was lost,\n"
           "2 bad command line or scenario file, 3 bad content, 4 no window could be opened,\n"
           "5 the screenshot was not written\n";
}

// An option given twice keeps its last value. --help does not end the pass, so a bad argument
// after it still gives an error.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i onto it, so that the loop's
        // own step goes past it. With "--data-dir --headless" the folder is "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return r;
            // A long reads "-5" without complaint, so the sign needs its own test. 0 is accepted
            // and stays distinct from no --frames at all.
            if (!number(v, n) || n < 0) {
                r.error = "--frames needs a whole number of frames, 0 or more, not \"" + v + "\"";
                return r;
            }
            o.frames = n;
        } else if (a == "--seed") {
            std::uint64_t n = 0;
            if (!value(v)) return r;
            if (!number(v, n)) {
                r.error = "--seed needs a whole number, 0 or more, not \"" + v + "\"";
                return r;
            }
            o.seed = n;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            o.dataDir = v;
        } else if (a == "--content") {
            if (!value(v)) return r;
            o.contentDir = v;
        } else if (a == "--script") {
            if (!value(v)) return r;
            o.script = v;
            o.headless = true;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = v;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else {
            r.error = "unknown option \"" + a + "\"";
            return r;
        }
    }
    // Tested after the loop, so the order of the two options does not matter.
    if (o.autoplay && o.script) r.error = "--autoplay and --script cannot go together";
    return r;
}

}  // namespace vh::app

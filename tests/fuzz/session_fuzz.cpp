// libFuzzer's entry for the session reader: any bytes as a session file.
// The reader must give either events or one fault at a line of the file,
// never both, and never crash, hang or grow; the events it gives, written
// again by the writer, must read back as the same events. Any breach aborts,
// which libFuzzer reports as a crash with its input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "session/session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const session::Reading reading = session::read(bytes);
    if (reading.fault) {
        const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        if (!reading.events.empty() || reading.fault->line == 0 ||
            reading.fault->line > lines + 1 || reading.fault->what.empty()) {
            std::abort();
        }
        return 0;
    }
    std::string again = session::headerLine() + "\n";
    for (const session::Event& event : reading.events) {
        again += session::eventLine(event) + "\n";
    }
    const session::Reading back = session::read(again);
    if (back.fault || back.events != reading.events) {
        std::abort();
    }
    return 0;
}

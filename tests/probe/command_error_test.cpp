#include "probe/command_error.h"
#include "probe/port_error.h"
#include "probe/reply_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using probe::CommandError;
using Kind = CommandError::Kind;

// What a step raises becomes a value of its kind, and raised again it is the same exception:
// the window and quonstrel-cli tell a failure by its type (the exit status of a bad reply is
// not that of a port).
TEST(CommandError, KeepsTheKindAndTextOfWhatWasRaised) {
    const struct {
        std::function<void()> fail;
        CommandError value;
    } cases[] = {
        {[] { throw probe::ReplyError("W: respuesta sin datos"); },
         {Kind::Reply, "W: respuesta sin datos", ""}},
        {[] { throw probe::PortError("No se puede escribir en /dev/x: fallo"); },
         {Kind::Port, "No se puede escribir en /dev/x: fallo", ""}},
        {[] { throw probe::DeviceGone("/dev/ttyUSB0"); },
         {Kind::DeviceGone, probe::DeviceGone::deviceGoneText("/dev/ttyUSB0"), "/dev/ttyUSB0"}},
        {[] { throw std::length_error("demasiado"); }, {Kind::Other, "demasiado", ""}},
    };
    for (const auto& c : cases) {
        CommandError error;
        try {
            c.fail();
        } catch (...) {
            error = CommandError::ofCurrentException();
        }
        EXPECT_EQ(error, c.value) << c.value.text;
        switch (c.value.kind) {
        case Kind::Reply:
            EXPECT_THROW(error.raise(), probe::ReplyError);
            break;
        case Kind::Port:
            EXPECT_THROW(error.raise(), probe::PortError);
            break;
        case Kind::DeviceGone:
            EXPECT_THROW(error.raise(), probe::DeviceGone);
            break;
        case Kind::Other:
            EXPECT_THROW(error.raise(), std::runtime_error);
            break;
        }
        try {
            error.raise();
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.value.text);
        }
    }
}

} // namespace

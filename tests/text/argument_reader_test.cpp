#include "text/argument_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using text::ArgumentReader;

TEST(ArgumentReader, SplitsAnOptionAtItsFirstEquals) {
    const struct {
        std::string argument;
        std::string name;
        std::optional<std::string> value;
    } cases[] = {
        {"--port", "--port", std::nullopt},
        {"--port=/dev/ttyUSB0", "--port", "/dev/ttyUSB0"},
        // An empty value is a value; the parser says whether it may be empty.
        {"--port=", "--port", ""},
        {"--name=a=b", "--name", "a=b"},
        {"a.qcap", "a.qcap", std::nullopt},
        {"=x", "", "x"},
    };
    for (const auto& c : cases) {
        const ArgumentReader::Option option = ArgumentReader::split(c.argument);
        EXPECT_EQ(option.name, c.name) << c.argument;
        EXPECT_EQ(option.value, c.value) << c.argument;
    }
}

TEST(ArgumentReader, TakesAValueAfterEqualsOrAsTheNextArgument) {
    const std::vector<std::string> arguments{"--port=a", "--port", "b", "--timeout"};
    ArgumentReader reader(arguments);
    // After "=", the next argument stays to be read.
    EXPECT_EQ(reader.valueOf(ArgumentReader::split(reader.next())), "a");
    EXPECT_EQ(reader.peek(), "--port");
    EXPECT_EQ(reader.valueOf(ArgumentReader::split(reader.next())), "b");
    // The last option has no value to take.
    EXPECT_EQ(reader.valueOf(ArgumentReader::split(reader.next())), std::nullopt);
    EXPECT_TRUE(reader.atEnd());
}

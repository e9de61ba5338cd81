#pragma once

#include "probe/link_monitor.h"
#include "probe/probe_link.h"
#include "tests/probe/pty_peer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/timeouts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// A link opened on a fresh pseudo-terminal whose peer plays the probe.
class LinkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        link.setTraceFileName(traceFile());
        link.open(peer.slavePath());
    }

    QString traceFile() const { return QString::fromStdString(dir.file("Quonstrel.trc")); }

    // The peer answers each command byte with its reply; other bytes get none.
    void answer(std::map<char, std::string> replies) {
        peer.setResponder([replies = std::move(replies)](char c) {
            const auto it = replies.find(c);
            return it == replies.end() ? std::string() : it->second;
        });
    }

public:
    // What the tests work with, as plain parts of the fixture.
    TempDir dir;
    PtyPeer peer;
    probe::ProbeLink link;
    probe::LinkMonitor monitor{link};
};

#pragma once

// Reply time-outs for tests against a probe: a short one where a silent probe is the point, and
// one long enough that a wait ending by time-out fails the test rather than passes it.
inline constexpr int kShortReplyTimeoutMs = 300;
inline constexpr int kNeverReplyTimeoutMs = 20000;

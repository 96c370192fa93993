#pragma once

// The UTF-16 literal of a narrow string literal given by a macro (a build setting):
// TARNWICK_WIDE_LITERAL(SETTING) is u"..." with the setting's text.
#define TARNWICK_WIDE_LITERAL_(text) u##text
#define TARNWICK_WIDE_LITERAL(text) TARNWICK_WIDE_LITERAL_(text)

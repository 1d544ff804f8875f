#pragma once

// The character classes are the core's, so that a scripted edit admits what a field admits.
#include "config/field_characters.h"

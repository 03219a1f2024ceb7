#pragma once
// The display formatter lives beside the dataset layer, which formats grid cells with it.
#include "platform/dataset/DisplayFormat.h"

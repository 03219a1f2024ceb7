#pragma once
// Part of the utility unit; include common/Seged.h.

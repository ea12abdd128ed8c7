#pragma once

// What a row asks of the child, in the order children learn it: make the same row again, go on
// with it, make the same kind of row with other colours, and find the piece that repeats. Here,
// below the exercise, so that what is kept of a row can say which it was.
enum class Task { Copy, Extend, Abstract, Unit };

#pragma once

// How an editor's whole contents and inserted files are read and written.
enum class StreamFormat { Rtf, Text };

#pragma once

// A run from the command line (a PDF of a novel, a conversion) allocates
// and frees page-sized buffers thousands of times. By default the C library
// hands large freed blocks back to the system at once, and every page then
// costs fresh page faults: a quarter of the time of printing a long book.
// A short run keeps what it freed for reuse instead; the memory goes back
// when the process ends a moment later. Does nothing where the C library
// offers no such setting.
void keepFreedMemoryForReuse();

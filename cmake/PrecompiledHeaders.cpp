// The targets that hold the shared precompiled headers need a file of their
// own to compile; the headers are all they are for.

// Keeps a library without sources of its own well-formed.

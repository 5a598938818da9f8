// The object the test framework's precompiled headers are built with.

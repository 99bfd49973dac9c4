// Compiled only to make the precompiled headers that the layers and the test programs start from.

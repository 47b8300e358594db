// Backends live here.

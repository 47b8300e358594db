// The scenes are built here.

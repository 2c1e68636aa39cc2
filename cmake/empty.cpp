// Keeps vh_game a valid library while game/ has no sources of its own.

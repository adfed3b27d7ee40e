# One line per benchmark program: citydays_bench(<name> <file> LIBS <libs>)

/* The comparison point for the benchmarks: reads a file with inih, handing every entry to a
   handler that only counts it. */
#include <ini.h>
#include <stdio.h>

static int CountEntry(void* user, const char* section, const char* name, const char* value)
{
    (void)section;
    (void)name;
    (void)value;
    ++*(long*)user;
    return 1;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: inih_count FILE\n");
        return 64;
    }
    long entries = 0;
    /* Lines inih refuses (too long, no "=") are counted by inih as errors and skipped; the
       whole file is still read. */
    if (ini_parse(argv[1], CountEntry, &entries) < 0) {
        fprintf(stderr, "inih_count: cannot open %s\n", argv[1]);
        return 2;
    }
    printf("%ld\n", entries);
    return 0;
}

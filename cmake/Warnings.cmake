# Warnings on for every target of ours; -Werror keeps them at zero.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror)

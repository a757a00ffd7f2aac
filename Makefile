# The two commands of the README, and a few more for developers.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
PREFIX ?= $(HOME)/.local

.PHONY: setup configure build run test bench bench-startup install fuzz clean

setup:
	./tools/setup.sh

configure: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./tools/run.sh $(BUILD)/bin/tavrel

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	./tools/bench.sh $(BUILD)/bin

bench-startup: build
	./tools/bench_startup.sh $(BUILD)/bin

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The fuzz targets, in their own clang build; FUZZ_SECONDS bounds each run.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: setup
	cmake -S . -B $(FUZZ_BUILD) -DTAVREL_FUZZ=ON -DTAVREL_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target record_file_fuzz
	mkdir -p $(FUZZ_BUILD)/corpus/record_file
	$(FUZZ_BUILD)/bin/record_file_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=4096 \
	  $(FUZZ_BUILD)/corpus/record_file

clean:
	rm -rf $(BUILD)
